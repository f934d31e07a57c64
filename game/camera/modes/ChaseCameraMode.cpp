/*
 * Lets the stick steer a trailing camera and, with "AutoReset" on, turns it toward the direction
 * of travel once the stick has rested for the table's timeout. PostUpdate applies input before
 * direction, so a touch of the stick restarts that timeout in the same frame. The speed rollback
 * is computed after the distance step and reaches WantedDistance from then on.
 */
#include "camera/modes/ChaseCameraMode.h"

#include <algorithm>
#include <cmath>

#include "camera/utils/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "input/Controls.h"
#include "input/InputManager.h"

namespace Game::Character::Modes {

using Utils::Math;

void ChaseCameraMode::InitChase(Config::Config* found) {
    InitFollow(found);
    targetVelocity = engine::Vector3(0.f);
    velocityFilter = PositionFilter(10, 1.f);
    velocityFilter.Reset(engine::Vector3(0.f));
}

void ChaseCameraMode::OnActivate() {
    Table().SetCameraMode(DefaultConfiguration);
    targetVelocity = engine::Vector3(0.f);
    activateTimeout = 1.f;
}

float ChaseCameraMode::WantedDistance() const {
    return Table().GetFloat("Distance") + rollbackDistance;
}

void ChaseCameraMode::PostUpdate() {
    Game::Character::InputManager* input = InputManager.Get();
    // Restarts the alignment hold at 0.1 s while the slot is true, which also cuts a longer
    // activation hold short.
    if (input && input->GetInput<bool>(InputType::Reset, false)) activateTimeout = 0.1f;
    ViewCamera->fieldOfView = Table().GetFloat("FOV");
    RotateCamera();
    UpdateDistance();
    UpdateDir();
    AfterPlacement();
}

void ChaseCameraMode::RotateCamera() {
    const engine::Vector2 v(UI::Controls::GetAxis("Horizontal_R"), UI::Controls::GetAxis("Vertical_R"));
    rotationInput = glm::dot(v, v) > Epsilon;
    rotationInputTimeout += DeltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.f;
        autoRotSpeed = Table().GetFloat("AutoTurnMinSpeed");
    }
    TurnBy(v);
}

void ChaseCameraMode::UpdateDir() {
    activateTimeout -= DeltaTime();
    // During the hold yaw and pitch are overwritten after the stick input, so the view stays
    // aligned with the target.
    if (activateTimeout > 0.f) {
        rotY = GoalPitch();
        const engine::Vector3 forward = TargetForward();
        rotX = std::atan2(forward.x, forward.z);
    }
    UpdateAutoReset();
    const float distance = Table().GetFloat("Distance");
    // The factor stops at 1, so speed at most doubles the distance: Distance 5, SpeedRollback 0.02
    // and speed 20 give 5 x 0.4 = 2 extra.
    rollbackDistance =
        distance *
        std::clamp(Table().GetFloat("SpeedRollback") * glm::length(velocityFilter.GetValue()), 0.f, 1.f);
    PlaceCamera(Direction());
}

float ChaseCameraMode::NextTurnSpeed(float degrees) const {
    const float upper = std::min(autoRotSpeed * Table().GetFloat("AutoTurnAcceleration"),
                                 Table().GetFloat("AutoTurnMaxSpeed"));
    // With speed 10, acceleration 1.1 and maximum 100, 90 degrees left gives 11, 10.5 gives 10.5
    // and 4 gives 10.
    if (degrees < autoRotSpeed) return autoRotSpeed;
    if (degrees > upper) return upper;
    return degrees;
}

void ChaseCameraMode::UpdateAutoReset() {
    const Config::Config& table = Table();
    if (!table.GetBool("AutoReset")) return;
    const float dt = DeltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f) resetTimeout = table.GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.f;

    float yaw = rotX;
    const float k = glm::length(targetVelocity) * 3.6f;
    const float w = table.GetFloat("WhenRotateSpeed");
    // Starts above the threshold but continues down to a tenth of it, so speeds near it don't
    // toggle the turn: 36 starts above 10 units per second and holds down to 1.
    if (k > w || (autoCameraVelocityTurn && k > 0.1f * w)) {
        yaw = std::atan2(targetVelocity.x, targetVelocity.z);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = table.GetFloat("AutoTurnMinSpeed");
    }
    if (autoCameraVelocityTurn && k < 0.1f * w) autoCameraVelocityTurn = false;

    engine::Vector3 goal;
    Math::ToCartesian(yaw, GoalPitch(), goal);
    const engine::Vector3 cur = Direction();
    const engine::Quaternion q = FromToRotation(cur, goal);
    autoRotSpeed = NextTurnSpeed(AngleOf(q));
    const engine::Quaternion r = RotateTowards(q, autoRotSpeed * dt);
    // A vanishing step means the goal is reached, so the next turn starts slowly again.
    if (AngleOf(r) < Epsilon) autoRotSpeed = table.GetFloat("AutoTurnMinSpeed");
    Math::ToSpherical(r * cur, rotX, rotY);
}

}  // namespace Game::Character::Modes
