#include "npc/DummyNPCSensor.h"

namespace Game::Enemy {

void DummyNPCSensor::OnTriggerStay(engine::Collider& /*other*/) {}
void DummyNPCSensor::OnFrame() {}

}  // namespace Game::Enemy
