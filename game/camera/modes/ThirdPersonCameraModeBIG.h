#pragma once
#include "camera/modes/ThirdPersonCameraMode.h"

namespace Game::Character::Modes {

/// The third-person camera of big player models: the same behaviour with its own table class,
/// ThirdPersonConfigBIG.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode {
  public:
    Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }

  protected:
    Config::Config* FindTable() const override;
};

}  // namespace Game::Character::Modes
