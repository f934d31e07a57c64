#include "npc/SmartHumanoidCollisionTrigger.h"

#include "npc/OwnColliders.h"
#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& other) {
    SmartHumanoidController* brain = HumanoidController.Get();
    // The NPC's own body and triggers stand beside every sensor: they never block its way.
    if (brain && !IsOwnCollider(brain, other)) brain->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
