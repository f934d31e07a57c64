#pragma once
#include "weapons/RangedWeapon.h"

namespace Game::Weapons {

/// A stamina-fed gun: the player's shots spend EnergyPerShot stamina, and it never reloads.
class EnergyAmmoRangedWeapon : public RangedWeapon {
  public:
    float EnergyPerShot = 1.f;

    void DeInit() override {}
    int AmmoInCartridgeCount() const override;
    int AmmoCount() const override;
    std::string AmmoCountText() const override;
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
};

}  // namespace Game::Weapons
