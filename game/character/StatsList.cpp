/*
 * Supplies the table that pairs the StatsList members with their text names, which serve as
 * profile keys for bought levels as well as labels.
 */
#include "character/StatsList.h"

std::span<const engine::EnumMember<StatsList>> engine::EnumNames<StatsList>::Members() {
    // Static storage keeps the rows alive after the return, which the span needs because it only
    // points at them. A new enum member needs its own row here. The strings must stay stable: a
    // level already stored under "Stamina" would no longer be found if that text changed, and the
    // stat would read as level 0.
    static constexpr engine::EnumMember<StatsList> kMembers[] = {
        {"none", StatsList::none},
        {"Health", StatsList::Health},
        {"HealthRegeneration", StatsList::HealthRegeneration},
        {"Stamina", StatsList::Stamina},
        {"StaminaRegeneration", StatsList::StaminaRegeneration},
        {"DrivingMaxSpeed", StatsList::DrivingMaxSpeed},
        {"CarAcceleration", StatsList::CarAcceleration},
        {"MeleeWeaponDamage", StatsList::MeleeWeaponDamage},
        {"MeleeWeaponAttackSpeed", StatsList::MeleeWeaponAttackSpeed},
        {"ScatterBullets", StatsList::ScatterBullets},
        {"SpecialWeaponDamage", StatsList::SpecialWeaponDamage},
        {"SpecialWeaponStaminaCost", StatsList::SpecialWeaponStaminaCost},
        {"SuperFlySpeedMult", StatsList::SuperFlySpeedMult},
        {"SuperFlySprintStaminaCost", StatsList::SuperFlySprintStaminaCost},
        {"ExplosionDamageMult", StatsList::ExplosionDamageMult},
        {"ExplosionForceMult", StatsList::ExplosionForceMult},
        {"BulletsDefence", StatsList::BulletsDefence},
        {"EnergyDefence", StatsList::EnergyDefence},
        {"ExplosionsDefence", StatsList::ExplosionsDefence},
        {"SpecialStat1", StatsList::SpecialStat1},
        {"SpecialStat2", StatsList::SpecialStat2},
        {"SpecialStat3", StatsList::SpecialStat3},
    };
    return kMembers;
}
