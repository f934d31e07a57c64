#include "npc/DummyNPCSensor.h"

#include "engine/scene/Time.h"

namespace Game::Enemy {

void DummyNPCSensor::OnTriggerStay(engine::Collider& /*other*/) {
    counter = BlockTime;
}

void DummyNPCSensor::OnFrame() {
    if (counter > 0.f) counter -= engine::Time::DeltaTime();
}

}  // namespace Game::Enemy
