#include "npc/BaseStatusNPC.h"

#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"

namespace Game::Enemy {

void BaseStatusNPC::OnCreate() {
    HitEntity::OnCreate();
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
}

void BaseStatusNPC::OnStatusAlarm(Character::HitEntity* disturber) {
    // A body added after the status was not there to be found at creation.
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
    if (Game::Enemy::BaseNPC* body = BaseNPC.Get()) body->OnAlarm(disturber);
}

}  // namespace Game::Enemy
