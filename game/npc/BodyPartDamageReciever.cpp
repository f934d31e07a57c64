/*
 * Relays a hit on one body part to the entity behind it, and drops the hit when that entity is
 * gone.
 */
#include "npc/BodyPartDamageReciever.h"

namespace Game::Enemy {

void BodyPartDamageReciever::OnHit(Character::DamageType damageType, Character::HitEntity* owner,
                                   float damage, const engine::Vector3& hitPos,
                                   const engine::Vector3& hitVector, float defenceReduction) {
    Character::HitEntity* target = RerouteEntity.Get();
    if (!target) return;
    // With DamageCounter 2, 10 damage arrives as 20, or as 10 from melee.
    const float multiplier = damageType == Character::DamageType::MeleeHit ? 1.f : DamageCounter;
    target->OnHit(damageType, owner, damage * multiplier, hitPos, hitVector, defenceReduction);
}

}  // namespace Game::Enemy
