#pragma once
#include "camera/modes/CameraMode.h"

namespace Game::Character::Modes {

/// Leaves the camera where it is: after one look at the target on activation only the base
/// frame step's projection switch touches it.
class EmptyCameraMode : public CameraMode {
  public:
    Modes::Type Type() const override { return Modes::Type::None; }
    /// Base set-up, one look at the target, the table is the EmptyConfig on this object.
    void Init() override;
};

}  // namespace Game::Character::Modes
