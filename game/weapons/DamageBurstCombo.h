#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "weapons/ComboManager.h"

namespace Game::Weapons {

class Weapon;

/// Raises the damage of the combo controller's weapon by a share of its base damage per stack.
/// The base is the weapon's damage without any burst on it, read at each stack, so bursts of
/// several combos never count each other as base and an upgrade made meanwhile is kept; the
/// clear takes back exactly the bonus this burst added.
class DamageBurstCombo : public ComboManager::BaseComboEffect {
  public:
    /// Percent of the base damage per stack.
    float DamagePercentPerStack = 10.f;
    /// The LinkedWeapon of the SpecialWeaponComboController on this object (or a parent).
    engine::Ref<Weapon> linkedWeapon;
    /// The weapon's damage without bursts, as of the last stack.
    float baseDamage = 0.f;

    void AddStackEffect() override;
    void ClearStacksEffects() override;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    Weapon* ResolveWeapon();
    /// The weapon's damage less every burst's bonus on it.
    static float UnburstDamage(const Weapon& weapon);
    static void WriteDamage(Weapon& weapon, float damage);

    /// The bonus this burst has added to linkedWeapon.
    float appliedBonus = 0.f;
    static inline std::vector<engine::Ref<DamageBurstCombo>> live;
};

}  // namespace Game::Weapons
