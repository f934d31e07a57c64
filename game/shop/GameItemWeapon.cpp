/*
 * Widens the info bar scales shared by the weapon items as each one is initialised.
 */
#include "shop/GameItemWeapon.h"

#include <algorithm>

#include "weapons/Weapon.h"

namespace Game::Items {

void GameItemWeapon::Init() {
    const Weapons::Weapon* weapon = Weapon.Get();
    if (!weapon) return;
    // From 120, a weapon with 450 damage raises this to min(450, 300) = 300.
    maxDamage = std::min(std::max(maxDamage, weapon->Damage), kDamageBarLimit);
    // Zero stands for no delay recorded yet; otherwise the smaller delay wins.
    if (minAttackDelay == 0.f || weapon->AttackDelay < minAttackDelay) minAttackDelay = weapon->AttackDelay;
}

}  // namespace Game::Items
