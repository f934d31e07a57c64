#include "weapons/BallisticProjectile.h"

namespace Game::Weapons {

void BallisticProjectile::onHit() {}
void BallisticProjectile::Init(Character::HitEntity* owner) {
    Init(owner, 0.f, -1.f, Character::DamageType::Explosion, 0.f);
}
void BallisticProjectile::Init(Character::HitEntity*, float, float, Character::DamageType, float) {}
void BallisticProjectile::DeInit() {}
void BallisticProjectile::OnProjectileContact(const engine::Contact&) {}

}  // namespace Game::Weapons
