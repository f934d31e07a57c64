#include "npc/BaseStatusNPC.h"

#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"

namespace Game::Enemy {

BaseStatusNPC::BaseStatusNPC() = default;

void BaseStatusNPC::OnCreate() {
    HitEntity::OnCreate();
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
    OnCreateSpecific();
}

void BaseStatusNPC::OnPhysicsStep() {}
void BaseStatusNPC::OnContactEnter(const engine::Contact& /*contact*/) {}

void BaseStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                          float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnDie() {
    HitEntity::OnDie();
}
void BaseStatusNPC::Init() {
    Initialization(true);
}

void BaseStatusNPC::OnStatusAlarm(Character::HitEntity* disturber) {
    // A body added after the status was not there to be found at creation.
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
    if (Game::Enemy::BaseNPC* body = BaseNPC.Get()) body->OnAlarm(disturber);
}

void BaseStatusNPC::ReactToImpact(const engine::Contact* /*contact*/) {}
void BaseStatusNPC::DropPickup() {}
Weapons::Weapon* BaseStatusNPC::GetWeapon() const {
    return nullptr;
}
void BaseStatusNPC::SpeedCheck() {}
Character::HitEntity* BaseStatusNPC::FindCollisionDriver(const engine::Contact& /*contact*/) {
    return nullptr;
}

}  // namespace Game::Enemy
