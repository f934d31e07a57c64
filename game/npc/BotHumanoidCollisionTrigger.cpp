/*
 * Turns each stay callback from a foreign collider into a sensor report to the bot brain, repeated
 * while contact lasts.
 */
#include "npc/BotHumanoidCollisionTrigger.h"

#include "npc/BotHumanoidController.h"
#include "npc/OwnColliders.h"

namespace Game::Enemy {

void BotHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& other) {
    BotHumanoidController* brain = HumanoidController.Get();
    if (brain && !IsOwnCollider(brain, other)) brain->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
