#pragma once
#include <span>

#include "engine/storage/EnumNames.h"

namespace Game::Weapons {

/// The loadout slot family of a weapon.
enum class WeaponTypes { None = -1, Melee = 0, Pistol = 1, Rifle = 2, Heavy = 3, Shotgun = 4, SMG = 5 };

/// Which muzzle particles a shot's flash uses.
enum class ShotSFXType { None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2 };

/// Kinds of ammunition; stored in the profile and the item data, so the values are fixed. The
/// member names also name the ammunition manager's container objects ("cal12", ...).
enum class AmmoTypes {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

}  // namespace Game::Weapons

template <>
struct engine::EnumNames<Game::Weapons::AmmoTypes> {
    static std::span<const engine::EnumMember<Game::Weapons::AmmoTypes>> Members();
};
