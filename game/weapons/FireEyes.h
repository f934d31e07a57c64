#pragma once
#include "weapons/RangedWeapon.h"

namespace Game::Weapons {

/// Twin-muzzle eye beams; the second muzzle is drawn by its laser.
class FireEyes : public RangedWeapon {
  public:
    engine::Ref<engine::Transform> SecondMuzzle;
};

}  // namespace Game::Weapons
