#include "npc/SmartHumanoidCollisionTrigger.h"

#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& /*other*/) {}

}  // namespace Game::Enemy
