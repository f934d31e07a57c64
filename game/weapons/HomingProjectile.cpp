#include "weapons/HomingProjectile.h"

namespace Game::Weapons {

void HomingProjectile::onHit() {}
void HomingProjectile::Init(Character::HitEntity* owner) {
    Init(owner, 0.f, -1.f, Character::DamageType::Explosion, 0.f);
}
void HomingProjectile::Init(Character::HitEntity*, float, float, Character::DamageType, float) {}
void HomingProjectile::Init(const engine::Vector3&, Character::HitEntity*, float, float,
                            Character::DamageType, float) {}
void HomingProjectile::Init(Character::HitEntity*, Character::HitEntity*, float, float, Character::DamageType,
                            float) {}
void HomingProjectile::DeInit() {}
void HomingProjectile::OnPhysicsStep() {}
void HomingProjectile::OnContactEnter(const engine::Contact&) {}

}  // namespace Game::Weapons
