/*
 * Derives velocity in GameUpdate from how far targetPos has moved since AfterPlacement stored it,
 * while FixedStepUpdate advances targetPos by dead zone or spring. The raw velocity steers the
 * automatic yaw; the filtered one sets pitch and rollback.
 */
#include "camera/modes/FlyCameraMode.h"

#include "camera/config/FlyConfig.h"
#include "camera/utils/Math.h"

namespace Game::GlobalComponent {

using Character::Utils::Math;

void FlyCameraMode::Init() {
    CameraMode::Init();
    Character::Config::FlyConfig* table = GetComponent<Character::Config::FlyConfig>();
    // Each activation starts from the table's freshly loaded sets.
    if (table) table->LoadDefault();
    InitChase(table);
}

float FlyCameraMode::FlightPitch() const {
    const engine::Vector3 v = velocityFilter.GetValue();
    if (glm::dot(v, v) <= 0.f) return 0.f;
    // The result may be a full turn off: a 10 degree climb reads as 350 and gives -6.109, the same
    // direction as +0.175.
    return -engine::EulerAngles(engine::LookRotation(v)).x * 0.017453292f;
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (IsUnsmoothed()) targetPos = TargetPosition();
    UpdateTargetDummy();
    const float dt = DeltaTime();
    // A zero frame time would divide by zero, so the last estimate is kept.
    if (dt > 0.f) {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate() {
    targetFilter.AddSample(TargetPosition());
    UpdateCollision(WantedDistance());
    if (HasDeadZone()) {
        FollowDeadZone();
    } else {
        targetPos = Math::SmoothDamp(targetPos, targetFilter.GetValue(), springVelocity,
                                     Table().GetFloat("Spring"), Math::Unlimited, DeltaTime());
    }
}

}  // namespace Game::GlobalComponent
