#pragma once
#include <string>
#include <vector>

#include "character/AttackState.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "weapons/WeaponNameList.h"

namespace Game::Weapons {

/// Kinds of ammunition; None for weapons that need none.
enum class AmmoTypes { None = -1, Pistol = 0, Shotgun = 1, Rifle = 2, Rocket = 3, Energy = 4 };

/// A weapon held by a body: what kind it is and when it may strike again. The fists are a
/// melee weapon on an object named "Fists".
class Weapon : public engine::Component {
  public:
    WeaponArchetype Archetype = WeaponArchetype::Melee;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    /// Seconds between two attacks.
    float AttackDelay = 0.5f;
    /// Aim offset of the weapon, scaled by the look distance in the look step.
    engine::Vector2 AimOffset{0.f};
    /// Game time of the last attack; far in the past until the first one.
    float LastAttackTime = -1e9f;

    /// now - last attack time < attack delay.
    bool IsOnCooldown() const;
};

/// A weapon that shoots.
class RangedWeapon : public Weapon {
  public:
    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

    Weapons::RangedWeaponType RangedWeaponType = Weapons::RangedWeaponType::Pistol;
    /// Ammunition left in the cartridge.
    int AmmoCount = 0;
    /// Shoot when loaded and off cooldown, Recharge when empty, Idle while on cooldown.
    virtual RangedAttackState GetRangedAttackState() const;
};

/// A weapon that strikes: the fists, knives, bats, axes.
class MeleeWeapon : public Weapon {
  public:
    using MeleeWeaponType = Weapons::MeleeWeaponType;
    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    /// The moves the weapon's animations play; one is chosen at random per attack.
    std::vector<MeleeAttackState> Animations;
    /// Idle while on cooldown, None without animations, else a random entry of Animations.
    virtual MeleeAttackState GetMeleeAttackState() const;
};

}  // namespace Game::Weapons
