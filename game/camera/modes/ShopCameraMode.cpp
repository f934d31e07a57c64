#include "camera/modes/ShopCameraMode.h"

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
    if (!target) return;
    if (!positionFinder) positionFinder = &world().CreateObject("Position Finder");
    engine::Transform& finder = positionFinder->transform();
    finder.SetParent(target->parent(), false);
    finder.SetLocalRotation(target->localRotation());
    const engine::Vector3 local = target->localPosition();
    finder.SetLocalPosition({Indent, local.y, local.z});
    finder.LookAt(target->position());
}

void ShopCameraMode::GameUpdate() {
    const engine::GameObject* finder = positionFinder.Get();
    if (!finder || !ViewCamera) return;
    const engine::Transform& goal = finder->transform();
    easedPosition = glm::mix(easedPosition, goal.position(), CameraSpeed);
    easedRotation = glm::slerp(easedRotation, goal.rotation(), CameraSpeed);
    CameraTransform().SetPositionAndRotation(easedPosition, easedRotation);
}

}  // namespace Game::Character::Modes
