#pragma once
#include "weapons/RangedWeapon.h"

namespace Game::Weapons {

/// A stamina-fed gun: the player's shots spend EnergyPerShot stamina, and it never reloads.
class EnergyAmmoRangedWeapon : public RangedWeapon {
  public:
    float EnergyPerShot = 1.f;

    /// A cost of 0 or less becomes 1 (logged): stamina / cost would mean nothing.
    void Start() override;
    void DeInit() override {}
    int AmmoInCartridgeCount() const override;
    int AmmoCount() const override;
    std::string AmmoCountText() const override;
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
};

}  // namespace Game::Weapons
