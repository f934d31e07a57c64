#pragma once
#include "camera/modes/FollowCameraMode.h"

namespace Game::Character::Modes {

/// The game's main camera: follows the hero on foot, on walls, as a ragdoll and in super
/// flight, with the parameter sets of ThirdPersonConfig. Turned by the Rotate slot; on its own
/// it swings behind a running hero, eases its pitch back, returns behind the hero after the
/// player stops turning it and turns toward the auto-aim target while aiming.
class ThirdPersonCameraMode : public FollowCameraMode {
  public:
    /// Return behind the target after the player stops turning the camera; default on.
    bool AutoReset = true;
    /// Seconds without rotate input before the return starts; default 1.
    float AutoResetTimeout = 1.f;
    /// Speed of the return; default 1.
    float AutoResetSpeed = 1.f;
    /// How fast the camera turns toward the auto-aim target; default 1.
    float AutoAimSensitivity = 1.f;
    /// Seconds of turning one aim press gets; default 0.2.
    float AutoAimDuration = 0.2f;

    /// The player has turned the camera and it has not yet returned behind the target.
    bool hasRotated = false;
    /// The target's horizontal speed estimate, units per second.
    float targetVelocity = 0.f;
    /// The auto-aim turn of the current press: seconds turned, and whether it is over.
    float currentAutoAimDuration = 0.f;
    bool currentAutoAimPerformed = false;
    /// The side (+1 right, -1 left) the current set's yaw offset turns the camera to, chosen
    /// when the offset starts and kept until it goes back to zero.
    float yawOffsetSide = 0.f;

    Modes::Type Type() const override { return Modes::Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void Reset() override { activateTimeout = 1.f; }
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

  protected:
    /// The mode's table on its own object.
    virtual Config::Config* FindTable() const;

  private:
    void RotateCamera(const engine::Vector2& v);
    void UpdateFollow();
    void UpdateFOV();
    void UpdateYRotation();
    void UpdateDir();
    void UpdateAutoReset(engine::Vector3& dir);
    void UpdateAutoAim();
    /// The current set's optional "YawOffset" (a range, degrees) in radians; 0 without one.
    float YawOffset() const;
    /// The yaw the camera is held at and returns to: the target's heading, turned by the
    /// current set's optional "YawOffset" (degrees, 0 when the set has none).
    float RestYaw();
};

}  // namespace Game::Character::Modes
