/*
 * Eases the camera by a fixed share per frame toward a helper object that stands beside the target
 * and looks at it. Init and SetCameraTarget place the helper, and GameUpdate moves the stored pose
 * toward it and then writes that pose to the camera.
 */
#include "camera/modes/ShopCameraMode.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Game::Character::Modes {

void ShopCameraMode::Init() {
    CameraMode::Init();
    if (ViewCamera) {
        easedPosition = CameraTransform().position();
        easedRotation = CameraTransform().rotation();
    }
    PositionFinderInit();
}

void ShopCameraMode::SetCameraTarget(engine::Transform* target) {
    Target = target;
    PositionFinderInit();
}

void ShopCameraMode::PositionFinderInit() {
    engine::Transform* target = Target.Get();
    // Without a target an existing viewpoint stays where it was.
    if (!target) return;
    if (!positionFinder) positionFinder = &world().CreateObject("Position Finder");
    engine::Transform& finder = positionFinder->transform();
    finder.SetParent(target->parent(), false);
    finder.SetLocalRotation(target->localRotation());
    // The local values below count in the parent's space, so the parent is set first; LookAt comes
    // last because it needs the final position.
    const engine::Vector3 local = target->localPosition();
    finder.SetLocalPosition({Indent, local.y, local.z});
    finder.LookAt(target->position());
}

void ShopCameraMode::GameUpdate() {
    const engine::GameObject* finder = positionFinder.Get();
    if (!finder || !ViewCamera) return;
    const engine::Transform& goal = finder->transform();
    // A share beyond the whole way would overshoot and swing back and forth.
    const float share = std::clamp(CameraSpeed, 0.f, 1.f);
    // With a share of 0.01, a gap of 10 shrinks to 9.9, then 9.801.
    easedPosition = glm::mix(easedPosition, goal.position(), share);
    easedRotation = glm::slerp(easedRotation, goal.rotation(), share);
    CameraTransform().SetPositionAndRotation(easedPosition, easedRotation);
}

}  // namespace Game::Character::Modes
