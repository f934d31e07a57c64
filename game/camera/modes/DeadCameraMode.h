#pragma once
#include "camera/modes/CameraMode.h"

namespace Game::Character::Modes {

/// The camera over the dead or knocked-out hero: a slow orbit around the target at the fixed
/// pitch of DeadConfig's "Angle", at the distance it had when the mode was activated (eased
/// toward the free distance when "Collision" is on).
class DeadCameraMode : public CameraMode {
  public:
    /// Yaw and pitch of the camera, radians (yaw = atan2(x, z), pitch positive upward).
    float rotX = 0.f;
    float rotY = 0.f;
    /// The yaw step of the last placement step, radians.
    float angle = 0.f;

    Modes::Type Type() const override { return Modes::Type::Dead; }
    /// Base set-up, the camera looks at the target, the table is the DeadConfig on this object.
    void Init() override;
    /// Keeps the distance the camera has at this moment.
    void OnActivate() override;
    /// Turns by "RotationSpeed" x frame time, fixes the pitch, eases the distance, places.
    void PostUpdate() override;

  private:
    Config::Config& Table() const;
    /// "TargetOffset" along the camera's horizontal forward (z), horizontal right (x) and up (y).
    engine::Vector3 OffsetPos() const;
};

}  // namespace Game::Character::Modes
