#include "weapons/EffectArea.h"

#include "engine/physics/Collider.h"

namespace Game::Weapons {

void EffectArea::Activate() {}
void EffectArea::Activate(Character::HitEntity*) {
    Activate();
}
void EffectArea::Deactivate() {}
void EffectArea::StartEffect() {}
std::vector<engine::Collider*> EffectArea::CheckTrigger(engine::Collider&) {
    return {};
}
void EffectArea::SetIgnorable(const std::vector<engine::Collider*>&) {}
void EffectArea::UpdateAffectedColliders(engine::Collider&, bool) {}
void EffectArea::OnCreate() {}
void EffectArea::OnEnable() {}
void EffectArea::OnDisable() {}
void EffectArea::OnPhysicsStep() {}
void EffectArea::OnTriggerEnter(engine::Collider&) {}
void EffectArea::OnTriggerExit(engine::Collider&) {}

}  // namespace Game::Weapons
