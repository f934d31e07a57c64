/*
 * Decides whether a marker applies at this moment by looking up the active mode's type in its
 * list; an empty list answers before the manager is even consulted.
 */
#include "camera/IgnoreCollision.h"

#include <algorithm>

#include "camera/CameraManager.h"
#include "camera/modes/CameraMode.h"

namespace Game::Character {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) return true;
    CameraManager* manager = CameraManager::TryInstance();
    const Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    if (!mode) return false;
    return std::find(NeededCameraMods.begin(), NeededCameraMods.end(), mode->Type()) !=
           NeededCameraMods.end();
}

}  // namespace Game::Character
