#include "weapons/RangeWeaponProjectile.h"

namespace Game::Weapons {

void RangeWeaponProjectile::Attack(Character::HitEntity*) {}
void RangeWeaponProjectile::Attack(Character::HitEntity*, const engine::Vector3&) {}
void RangeWeaponProjectile::HomingAttack(Character::HitEntity*, const engine::Vector3&) {}
void RangeWeaponProjectile::HomingAttack(Character::HitEntity*, Character::HitEntity*) {}

}  // namespace Game::Weapons
