#include "weapons/Explosion.h"

namespace Game::Weapons {

void Explosion::Init(Character::HitEntity* initiator, const std::vector<engine::GameObject*>& ignored) {
    Init(initiator, MaxDamage, ExplosionRange, ignored);
}
void Explosion::Init(Character::HitEntity*, float, float, const std::vector<engine::GameObject*>&) {}
void Explosion::Init(Character::HitEntity* initiator, float maxDamage, float explosionRange,
                     float explosionForce, const std::vector<engine::GameObject*>& ignored) {
    MaxForce = explosionForce;
    Init(initiator, maxDamage, explosionRange, ignored);
}
void Explosion::ExplosionProcess(const std::vector<engine::GameObject*>&) {}

}  // namespace Game::Weapons
