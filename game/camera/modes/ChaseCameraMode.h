#pragma once
#include "camera/modes/FollowCameraMode.h"

namespace Game::Character::Modes {

/// What the vehicle and fly modes share: turned by the right-stick axes, pulled back with
/// speed, and, once left alone, turned toward the direction of travel with a growing speed.
/// The two differ in the goal pitch and in how they sample the target.
class ChaseCameraMode : public FollowCameraMode {
  public:
    /// The target's velocity estimate, units per second.
    engine::Vector3 targetVelocity{0.f};
    /// Extra camera distance from speed, world units.
    float rollbackDistance = 0.f;
    /// The camera is turning toward the direction of travel.
    bool autoCameraVelocityTurn = false;
    /// The current speed of the automatic turn, degrees per second.
    float autoRotSpeed = 0.f;

    void OnActivate() override;
    void Reset() override { activateTimeout = 1.f; }
    void PostUpdate() override;

    /// The velocity filter's current value, units per second.
    engine::Vector3 FilteredVelocity() const { return velocityFilter.GetValue(); }

  protected:
    /// InitFollow with the table `found`, then the velocity estimate and its filter at zero.
    void InitChase(Config::Config* found);
    /// The pitch the activation hold and the automatic turn aim at, radians.
    virtual float GoalPitch() const = 0;
    /// Runs at the end of the placement step.
    virtual void AfterPlacement() {}
    /// "Distance" + the speed rollback.
    float WantedDistance() const;

    PositionFilter velocityFilter{10, 1.f};

  private:
    void RotateCamera();
    void UpdateDir();
    void UpdateAutoReset();
    /// The turn speed for a remaining angle of `degrees`: at least the current speed, at most
    /// the current speed x "AutoTurnAcceleration" capped at "AutoTurnMaxSpeed".
    float NextTurnSpeed(float degrees) const;
};

}  // namespace Game::Character::Modes
