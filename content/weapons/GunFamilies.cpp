/*
 * Maps a gun type to its grip and animation states by searching one constant table from the top.
 */
#include "content/weapons/GunFamilies.h"

namespace content {
namespace {

using Game::Weapons::RangedWeaponType;

// A type belongs in one row: GunFamilyOf stops at the first match, so a second listing would never
// be returned. Spans and pointers into this static table stay valid while the program runs.
const GunFamily kGunFamilies[] = {
    {HeroGunHold::OneHanded,
     {"ShootPistol", "RechargePistol"},
     {RangedWeaponType::Pistol, RangedWeaponType::Revolver}},
    {HeroGunHold::TwoHanded,
     {"ShootRifle", "RechargeRifle"},
     {RangedWeaponType::Shotgun, RangedWeaponType::SemiRiffle, RangedWeaponType::AssaultRifle,
      RangedWeaponType::Lasergun}},
    {HeroGunHold::Shoulder,
     {"ShootLauncher", "RechargeLauncher"},
     {RangedWeaponType::Launcher, RangedWeaponType::RocketLauncher}},
    {HeroGunHold::Hip, {"ShootMinigun", "RechargeMinigun"}, {RangedWeaponType::Minigun}},
    {HeroGunHold::Eyes, {"ShootEyes", "RechargeEyes"}, {RangedWeaponType::FireEyes}},
};

}  // namespace

bool GunFamily::Has(RangedWeaponType type) const {
    for (RangedWeaponType t : types)
        if (t == type) return true;
    return false;
}

std::span<const GunFamily> GunFamilies() {
    return kGunFamilies;
}

// SemiRiffle, for example, misses the first row and matches the second, giving TwoHanded; test the
// result for null before use.
const GunFamily* GunFamilyOf(RangedWeaponType type) {
    for (const GunFamily& family : kGunFamilies)
        if (family.Has(type)) return &family;
    return nullptr;
}

}  // namespace content
