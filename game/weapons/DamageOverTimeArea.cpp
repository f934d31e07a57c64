#include "weapons/DamageOverTimeArea.h"

namespace Game::Weapons {

void DamageOverTimeArea::Activate() {
    EffectGrowingArea::Activate();
}
void DamageOverTimeArea::Deactivate() {
    EffectGrowingArea::Deactivate();
}
void DamageOverTimeArea::SetIgnorable(const std::vector<Character::HitEntity*>&) {}
void DamageOverTimeArea::OnPhysicsStep() {
    EffectGrowingArea::OnPhysicsStep();
}
void DamageOverTimeArea::OnTriggerEnter(engine::Collider& other) {
    EffectGrowingArea::OnTriggerEnter(other);
}
void DamageOverTimeArea::OnTriggerExit(engine::Collider& other) {
    EffectGrowingArea::OnTriggerExit(other);
}

}  // namespace Game::Weapons
