#include "npc/BodyPartDamageReciever.h"

namespace Game::Enemy {

void BodyPartDamageReciever::OnHit(Character::DamageType damageType, Character::HitEntity* owner,
                                   float damage, const engine::Vector3& hitPos,
                                   const engine::Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

}  // namespace Game::Enemy
