#pragma once

namespace Game::Weapons {

/// What a ranged weapon is doing; written to the animator int "RangedWeaponShoot"/"Recharge".
enum class RangedAttackState { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

/// The kind of a ranged weapon; written to the animator int "RangedWeaponType".
enum class RangedWeaponType {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

/// The melee move to play; written to the animator int "Melee".
enum class MeleeAttackState {
    None = -2,
    Idle = -1,
    PunchLeft1 = 0,
    PunchLeft2 = 1,
    PunchLeft3 = 2,
    PunchRight1 = 3,
    PunchRight2 = 4,
    PunchRight3 = 5,
    PunchRight4 = 6,
    StabRight1 = 20,
    StabRight2 = 21,
    StabRight3 = 22,
    DoubleArmHit1 = 30,
    DoubleArmHit2 = 31,
    DoubleArmHit3 = 32,
    BattleAxeHit1 = 40,
    BattleAxeHit2 = 41,
    LowKickLeft1 = 100,
    LowKickRight1 = 101,
    HighKickLeft1 = 102,
    HighKickRight1 = 103,
    HighKickRight2 = 104,
    HighKick360Right1 = 105,
    GroundSmash = 125,
};

/// The kind of a melee weapon; written to the animator int "MeleeWeaponType".
enum class MeleeWeaponType { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

/// The broad kind of a weapon.
enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

}  // namespace Game::Weapons

namespace Game::Character {

/// A body's attack request of one physics step, rebuilt by Human::UpdateAttackState and read by
/// the locomotion driver, which turns it into animator parameters.
struct AttackState {
    Weapons::MeleeAttackState MeleeAttackState = Weapons::MeleeAttackState::None;
    Weapons::RangedAttackState RangedAttackState = Weapons::RangedAttackState::None;
    Weapons::RangedWeaponType RangedWeaponType = Weapons::RangedWeaponType::None;
    Weapons::MeleeWeaponType MeleeWeaponType = Weapons::MeleeWeaponType::Hand;
    /// Aim pose.
    bool Aim = false;
    /// The attack may start now.
    bool CanAttack = false;
};

}  // namespace Game::Character
