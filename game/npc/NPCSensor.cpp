#include "npc/NPCSensor.h"

#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

void NPCSensor::OnTriggerEnter(engine::Collider& /*other*/) {}
void NPCSensor::OnTriggerExit(engine::Collider& /*other*/) {}

}  // namespace Game::Enemy
