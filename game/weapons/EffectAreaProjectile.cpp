#include "weapons/EffectAreaProjectile.h"

namespace Game::Weapons {

void EffectAreaProjectile::DeInit() {
    BallisticProjectile::DeInit();
}
void EffectAreaProjectile::OnProjectileContact(const engine::Contact&) {}

}  // namespace Game::Weapons
