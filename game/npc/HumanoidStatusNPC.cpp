#include "npc/HumanoidStatusNPC.h"

#include "npc/RagdollWakeUper.h"

namespace Game::Enemy {

void HumanoidStatusNPC::Drowning(float /*waterHight*/, float /*drowningDamageCounter*/) {}

void HumanoidStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                              const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                              float defenceReduction) {
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    BaseStatusNPC::OnDie();
}
void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
}
void HumanoidStatusNPC::DeInit() {}
void HumanoidStatusNPC::ReactToImpact(const engine::Contact* /*contact*/) {}
void HumanoidStatusNPC::OnCreateSpecific() {}

}  // namespace Game::Enemy
