#include "npc/RagdollDamageReciever.h"

#include "npc/RagdollStatus.h"

namespace Game::Enemy {

float RagdollDamageReciever::Magnitude() const {
    return 0.f;
}
void RagdollDamageReciever::OnCreate() {
    HitEntity::OnCreate();
}
void RagdollDamageReciever::OnStart() {}
void RagdollDamageReciever::OnContactEnter(const engine::Contact& /*contact*/) {}
void RagdollDamageReciever::OnHit(Character::DamageType /*damageType*/, Character::HitEntity* /*owner*/,
                                  float /*damage*/, const engine::Vector3& /*hitPos*/,
                                  const engine::Vector3& /*hitVector*/, float /*defenceReduction*/) {}
void RagdollDamageReciever::DeInit() {}

}  // namespace Game::Enemy
