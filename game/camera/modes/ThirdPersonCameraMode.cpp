/*
 * Follows a target with a camera the player can turn and which drifts back to a rest direction by
 * itself. Physics steps filter and smooth the target's position into targetPos; PostUpdate then
 * reads input, adjusts yaw and pitch, and places the camera from them. The order inside PostUpdate
 * matters: the rotate timer feeds the follow turn, the speed measured there feeds the pitch
 * return, and auto-aim turns the view after it has been placed. RestYaw gives the direction for
 * both the hold after activation and the automatic return.
 */
#include "camera/modes/ThirdPersonCameraMode.h"

#include <algorithm>
#include <cmath>

#include "camera/config/ThirdPersonConfig.h"
#include "camera/utils/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "input/InputManager.h"
#include "player/TargetManager.h"

namespace Game::Character::Modes {

using Utils::Math;

Config::Config* ThirdPersonCameraMode::FindTable() const {
    return GetComponent<Config::ThirdPersonConfig>();
}

void ThirdPersonCameraMode::Init() {
    CameraMode::Init();
    // FindTable is virtual, so a derived mode supplies its own table through this same Init.
    InitFollow(FindTable());
    targetVelocity = 0.f;
}

void ThirdPersonCameraMode::OnActivate() {
    Table().SetCameraMode(DefaultConfiguration);
    activateTimeout = 1.f;
    targetVelocity = 0.f;
}

void ThirdPersonCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    // Unsmoothed sets take the filtered position directly each frame, replacing what the spring or
    // dead zone left in targetPos.
    if (IsUnsmoothed()) targetPos = targetFilter.GetValue();
    UpdateTargetDummy();
}

void ThirdPersonCameraMode::FixedStepUpdate() {
    // The new sample goes in first, so the spring below already chases a value that includes this
    // step.
    targetFilter.AddSample(TargetPosition());
    UpdateCollision(Table().GetFloat("Distance"));
    if (HasDeadZone()) {
        FollowDeadZone();
    } else {
        targetPos = Math::SmoothDamp(targetPos, targetFilter.GetValue(), springVelocity,
                                     Table().GetFloat("Spring"), Math::Unlimited, DeltaTime());
    }
}

void ThirdPersonCameraMode::PostUpdate() {
    Game::Character::InputManager* input = InputManager.Get();
    if (!input) return;
    // A reset request reuses the activation hold for a moment: UpdateDir puts yaw and pitch at
    // rest while the time lasts.
    if (input->GetInput<bool>(InputType::Reset, false)) activateTimeout = 0.1f;
    UpdateFOV();
    const Input& rotate = input->GetInput(InputType::Rotate);
    if (rotate.Valid) RotateCamera(std::get<engine::Vector2>(rotate.Value));
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::UpdateFOV() {
    ViewCamera->fieldOfView = Table().GetFloat("FOV");
}

void ThirdPersonCameraMode::RotateCamera(const engine::Vector2& v) {
    rotationInput = glm::dot(v, v) > Epsilon;
    // Counts the time since the last real turn. The follow turn and the pitch return both scale
    // with it, so they fade in over one second after the player lets go.
    rotationInputTimeout += DeltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.f;
        hasRotated = true;
    }
    TurnBy(v);
}

void ThirdPersonCameraMode::UpdateFollow() {
    const float dt = DeltaTime();
    const engine::Vector3 moved = targetPos - lastTargetPos;
    // The cap of 5 units per frame keeps a teleport from turning into a huge speed and a sudden
    // swing.
    const float s = std::clamp(glm::length(engine::Vector2(moved.x, moved.z)), 0.f, 5.f);
    targetVelocity = dt > Epsilon ? s / dt : 0.f;
    const Input& move = InputManager->GetInput(InputType::Move);
    // The speed is stored before this exit because UpdateYRotation needs it even without move
    // input.
    if (!move.Valid) return;
    engine::Vector2 m = std::get<engine::Vector2>(move.Value);
    if (glm::dot(m, m) > 0.f) m = glm::normalize(m);
    // The sine is 1 for a stick pushed fully right, -1 for left and about 0 for forward or back,
    // so only sideways running turns the camera. Speed times dt is the distance moved: 0.1 units
    // at FollowCoef 1 with the timer full turn it by 0.02 radians.
    rotX += std::clamp(rotationInputTimeout, 0.f, 1.f) * targetVelocity * Table().GetFloat("FollowCoef") *
            std::sin(std::atan2(m.x, m.y)) * dt * 0.2f;
}

void ThirdPersonCameraMode::UpdateYRotation() {
    if (rotationInput || targetVelocity <= 0.1f) return;
    // A speed of 5, AutoYRotation 0.2 and 0.02 s give a share of 0.02 of the remaining angle. A
    // standing target keeps the pitch the player chose.
    const float t = std::clamp(rotationInputTimeout, 0.f, 1.f) *
                    std::clamp(targetVelocity * Table().GetFloat("AutoYRotation") * DeltaTime(), 0.f, 1.f);
    rotY = glm::mix(rotY * RadToTable, Table().GetFloat("DefaultYRotation"), t) * TableToRad;
}

void ThirdPersonCameraMode::UpdateDir() {
    activateTimeout -= DeltaTime();
    if (activateTimeout > 0.f) {
        rotY = Table().GetFloat("DefaultYRotation") * TableToRad;
        rotX = RestYaw();
    }
    engine::Vector3 dir = Direction();
    UpdateAutoReset(dir);
    PlaceCamera(dir);
    // Stored last, since UpdateFollow measures the next frame's movement from it.
    lastTargetPos = targetPos;
}

void ThirdPersonCameraMode::UpdateAutoReset(engine::Vector3& dir) {
    if (!AutoReset) return;
    const float dt = DeltaTime();
    resetTimeout -= dt;
    // Refilled until 0.1 s after the last turn, so with the default timeout the return starts
    // about 1.1 s after the player lets go.
    if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
    // Asked for before the exit below because RestYaw also updates the offset side, which that
    // condition reads.
    const float yx = RestYaw();
    // A set that turns the camera off the heading (a wall in front of him) keeps drawing it
    // there whenever the player leaves the stick alone, not only after he turned it.
    if (resetTimeout >= 0.f || !(hasRotated || yawOffsetSide != 0.f)) return;
    const float py = Table().GetFloat("DefaultYRotation") * TableToRad;
    // Within 0.1 radians, about 6 degrees, on both axes the camera counts as returned.
    if (std::fabs(yx - rotX) < 0.1f && std::fabs(py - rotY) < 0.1f) hasRotated = false;
    engine::Vector3 goal;
    Math::ToCartesian(yx, py, goal);
    // Turns by a share of the remaining arc: 0.2 of it for 0.02 s at speed 1.
    dir = SlerpFromIdentity(FromToRotation(dir, goal), dt * AutoResetSpeed * 10.f) * dir;
}

float ThirdPersonCameraMode::YawOffset() const {
    // Read from the set itself, not the blended values: only the sets that turn the camera hold
    // the key, and the return toward the rest yaw eases the turn anyway.
    const Config::Config& table = Table();
    const std::string& name = table.GetCurrentMode();
    const Config::ParamSet* set = table.Params ? table.Params->Find(name) : nullptr;
    const std::unique_ptr<Config::Param>* p = set ? set->Find("YawOffset") : nullptr;
    // A missing table, set or key, or a value that is not a range, means no offset; the type is
    // tested before the value is read as a number.
    if (!p || (*p)->Type() != Config::ConfigValue::Range) return 0.f;
    return glm::radians(table.GetFloat(name, "YawOffset"));
}

float ThirdPersonCameraMode::RestYaw() {
    const engine::Vector3 forward = TargetForward();
    const float heading = std::atan2(forward.x, forward.z);
    const float offset = YawOffset();
    if (std::fabs(offset) <= Epsilon) {
        // Left turned off his heading (he let go of the wall), the camera swings back behind him.
        if (yawOffsetSide != 0.f) hasRotated = true;
        yawOffsetSide = 0.f;
        offsetSideSign = 1.f;
        return heading;
    }
    // Turn toward the side the camera already stands on, so that it never swings across him.
    float side = rotX - heading;
    // Yaws of 3.1 and -3.1 differ by 6.2 as numbers but only by about 0.08 as directions, so the
    // difference is wrapped before its sign picks a side.
    Math::ToPIRange(side);
    // Chosen once and then kept, so the camera does not change sides when it crosses the heading.
    // With heading 0, yaw -0.3 and offset 0.5 the side is -1 and the rest yaw -0.5.
    if (yawOffsetSide == 0.f) yawOffsetSide = side < 0.f ? -1.f : 1.f;
    // Turned left, the set's sideways aim offset goes to the left as well.
    offsetSideSign = yawOffsetSide;
    float yaw = heading + yawOffsetSide * offset;
    Math::ToPIRange(yaw);
    return yaw;
}

void ThirdPersonCameraMode::UpdateAutoAim() {
    // Without the aiming service there is nothing to turn toward.
    GlobalComponent::TargetManager* aiming = GlobalComponent::TargetManager::TryInstance();
    if (!aiming || !aiming->UseAutoAim) return;
    engine::Transform* t = aiming->AutoAimTarget.Get();
    const engine::Vector3 o = aiming->TargetLocalOffset();
    if (t && !t->gameObject().activeInHierarchy()) return;
    const Input& aim = InputManager->GetInput(InputType::Aim);
    const bool aiming_now = aim.Valid && std::get<bool>(aim.Value);
    // Once the press has used up its time, turning stops until aim is released or the target is
    // gone; that call only clears the state, and a later one can start again.
    if (currentAutoAimPerformed) {
        if (!aiming_now || !t) {
            currentAutoAimPerformed = false;
            currentAutoAimDuration = 0.f;
        }
        return;
    }
    if (!aiming_now || !t) return;
    engine::Transform& view = CameraTransform();
    const engine::Vector3 toward = t->position() + o - view.position();
    // Only the view's rotation is written, while rotX and rotY keep their values.
    view.SetRotation(
        engine::LookRotation(glm::mix(view.forward(), toward, AutoAimSensitivity * DeltaTime())));
    currentAutoAimDuration += DeltaTime();
    if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

}  // namespace Game::Character::Modes
