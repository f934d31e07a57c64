/*
 * Looks up the camera root by name when none is cached, creates it if absent, and keeps it for
 * later calls.
 */
#include "camera/CameraInstance.h"

namespace Game::Character {

engine::GameObject& CameraInstance::GetCameraRoot() {
    if (!cameraRoot) {
        engine::World& world = engine::World::Current();
        engine::GameObject* found = world.Find(RootName);
        cameraRoot = found ? found : &world.CreateObject(RootName);
    }
    return *cameraRoot;
}

}  // namespace Game::Character
