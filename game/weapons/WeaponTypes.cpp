/*
 * Pairs each AmmoTypes value with its spelling for lookups by name.
 */
#include "weapons/WeaponTypes.h"

using Game::Weapons::AmmoTypes;

std::span<const engine::EnumMember<AmmoTypes>> engine::EnumNames<AmmoTypes>::Members() {
    // None (-1) takes the first row, so a row's position is the value plus one: cal12 (4) is at
    // position 5.
    static constexpr engine::EnumMember<AmmoTypes> kMembers[] = {
        {"None", AmmoTypes::None},           {"mm9", AmmoTypes::mm9},
        {"Magnum357", AmmoTypes::Magnum357}, {"NATO556mm", AmmoTypes::NATO556mm},
        {"mm762", AmmoTypes::mm762},         {"cal12", AmmoTypes::cal12},
        {"Rocket", AmmoTypes::Rocket},       {"HomingRocket", AmmoTypes::HomingRocket},
        {"Grenade", AmmoTypes::Grenade},     {"Battery", AmmoTypes::Battery},
        {"HVBattery", AmmoTypes::HVBattery},
    };
    return kMembers;
}
