#include "npc/RagdollStatus.h"

#include "npc/RagdollDamageReciever.h"
#include "npc/RagdollWakeUper.h"

namespace Game::Enemy {

void RagdollStatus::Init(float /*maxHp*/, float /*currentHp*/, const Character::Defence& /*newDefence*/,
                         engine::GameObject& /*rootObject*/, Character::Faction /*newFaction*/) {}
void RagdollStatus::DeInit() {}
void RagdollStatus::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                          float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}
void RagdollStatus::OnDie() {
    Dead = true;
}
void RagdollStatus::Drowning(float /*waterDepth*/, float /*drowningDamageCounter*/) {}
void RagdollStatus::ApplyForce(engine::Rigidbody& /*appliedBodyPart*/, const engine::Vector3& /*force*/) {}
void RagdollStatus::CheckWakeUpAbility() {}

RagdollWakeUper* RagdollStatus::WakeUper() const {
    return wakeUper.Get();
}

}  // namespace Game::Enemy
