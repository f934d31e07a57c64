#pragma once
#include <initializer_list>
#include <span>

#include "character/AttackState.h"
#include "content/player/HeroAnimator.h"
#include "content/player/HeroClips.h"

namespace content {

/// A family of guns the arms hold alike, with its states on the arms' layer and the
/// "RangedWeaponType" values written for its guns. The hero's and the townspeople's controllers
/// name their states alike.
struct GunFamily {
    HeroGunHold hold;
    HeroGunStates states;
    std::initializer_list<Game::Weapons::RangedWeaponType> types;

    bool Has(Game::Weapons::RangedWeaponType type) const;
};

/// Pistols and revolvers, long guns, tubes, the minigun and the eye beams.
std::span<const GunFamily> GunFamilies();

/// The family of `type`; none for a type of no family.
const GunFamily* GunFamilyOf(Game::Weapons::RangedWeaponType type);

}  // namespace content
