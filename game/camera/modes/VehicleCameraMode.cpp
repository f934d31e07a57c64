#include "camera/modes/VehicleCameraMode.h"

#include "camera/config/CarConfig.h"
#include "camera/utils/Math.h"

namespace Game::GlobalComponent {

using Character::Utils::Math;

void VehicleCameraMode::Init() {
    CameraMode::Init();
    InitChase(GetComponent<Character::Config::CarConfig>());
}

float VehicleCameraMode::GoalPitch() const {
    return Table().GetFloat("DefaultYRotation") * TableToRad;
}

void VehicleCameraMode::FixedStepUpdate() {
    targetFilter.AddSample(TargetPosition());
    UpdateCollision(WantedDistance());
    UpdateTargetDummy();
    UpdateTargetVelocity();
    if (HasDeadZone()) {
        FollowDeadZone();
        // The dead zone leaves the followed position behind, so the speed estimate measures the
        // target's own motion from step to step instead.
        lastTargetPos = TargetPosition();
    } else {
        lastTargetPos = Math::SmoothDamp(lastTargetPos, TargetPosition(), springVelocity,
                                         Table().GetFloat("Spring"), Math::Unlimited, DeltaTime());
        targetPos = lastTargetPos;
    }
}

void VehicleCameraMode::UpdateTargetVelocity() {
    const float dt = DeltaTime();
    if (dt <= 0.f) return;
    targetVelocity = (TargetPosition() - lastTargetPos) / dt;
    velocityFilter.AddSample(targetVelocity);
}

}  // namespace Game::GlobalComponent
