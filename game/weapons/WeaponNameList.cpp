/*
 * Pairs each WeaponNameList value with its spelling, so that generic code can go through the
 * identifiers by name.
 */
#include "weapons/WeaponNameList.h"

std::span<const engine::EnumMember<WeaponNameList>> engine::EnumNames<WeaponNameList>::Members() {
    // Rows follow the order of the values, but a row's position is not its value: the four
    // negative members come first, so Fists (0) is at position 4 and PlasmaBlades (25) at 29.
    // Nothing here checks the table against the enum, so a new member needs its own row.
    static constexpr engine::EnumMember<WeaponNameList> kMembers[] = {
        {"SuperKick", WeaponNameList::SuperKick},
        {"Ability", WeaponNameList::Ability},
        {"Any", WeaponNameList::Any},
        {"None", WeaponNameList::None},
        {"Fists", WeaponNameList::Fists},
        {"Baton", WeaponNameList::Baton},
        {"Bat", WeaponNameList::Bat},
        {"SmallKnife", WeaponNameList::SmallKnife},
        {"Crowbar", WeaponNameList::Crowbar},
        {"GolfClub", WeaponNameList::GolfClub},
        {"Knife", WeaponNameList::Knife},
        {"Axe", WeaponNameList::Axe},
        {"Glock", WeaponNameList::Glock},
        {"Magnum", WeaponNameList::Magnum},
        {"DesertEagle", WeaponNameList::DesertEagle},
        {"Ak74", WeaponNameList::Ak74},
        {"M4A1", WeaponNameList::M4A1},
        {"PKM", WeaponNameList::PKM},
        {"Shotgun", WeaponNameList::Shotgun},
        {"ShortShotgun", WeaponNameList::ShortShotgun},
        {"SPAS", WeaponNameList::SPAS},
        {"Uzi", WeaponNameList::Uzi},
        {"Launcher", WeaponNameList::Launcher},
        {"Blaster", WeaponNameList::Blaster},
        {"Lasergun", WeaponNameList::Lasergun},
        {"Railgun", WeaponNameList::Railgun},
        {"FLASH", WeaponNameList::FLASH},
        {"RPG", WeaponNameList::RPG},
        {"Minigun", WeaponNameList::Minigun},
        {"PlasmaBlades", WeaponNameList::PlasmaBlades},
    };
    // The array is static, so the returned span stays valid after the call.
    return kMembers;
}
