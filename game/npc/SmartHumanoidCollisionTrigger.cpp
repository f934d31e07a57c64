#include "npc/SmartHumanoidCollisionTrigger.h"

#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& /*other*/) {
    if (SmartHumanoidController* brain = HumanoidController.Get()) brain->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
