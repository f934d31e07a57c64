#pragma once
#include "camera/modes/ChaseCameraMode.h"

namespace Game::GlobalComponent {

/// The camera of rope flight and gliding, with the sets of FlyConfig ("Default", "Glide"): the
/// vehicle camera's algorithm, except that the automatic pitch follows the pitch of the
/// direction of travel, the speed is estimated per frame from the followed position, and the
/// followed position trails the target filter. Every activation reloads the table's sets.
class FlyCameraMode : public Character::Modes::ChaseCameraMode {
  public:
    Character::Modes::Type Type() const override { return Character::Modes::Type::Fly; }
    void Init() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;

    /// The pitch of the filtered direction of travel, radians in the spherical convention
    /// (expressed as minus the look rotation's first Euler angle in 0..360); 0 when still.
    float FlightPitch() const;

  protected:
    float GoalPitch() const override { return FlightPitch(); }
    void AfterPlacement() override { lastTargetPos = targetPos; }
};

}  // namespace Game::GlobalComponent
