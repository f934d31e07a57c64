#pragma once
#include "camera/modes/ChaseCameraMode.h"

namespace Game::GlobalComponent {

/// The chase camera while the player drives, with the parameter sets of CarConfig ("Default",
/// "Bike", "Tank", "Helicopter"): the followed position trails the vehicle's raw position with
/// the spring, the speed estimate is taken in the physics steps, and the automatic turn aims at
/// the table's default pitch.
class VehicleCameraMode : public Character::Modes::ChaseCameraMode {
  public:
    Character::Modes::Type Type() const override { return Character::Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    void FixedStepUpdate() override;

  protected:
    float GoalPitch() const override;

  private:
    void UpdateTargetVelocity();
};

}  // namespace Game::GlobalComponent
