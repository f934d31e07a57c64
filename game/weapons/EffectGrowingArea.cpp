#include "weapons/EffectGrowingArea.h"

namespace Game::Weapons {

void EffectGrowingArea::Activate() {
    EffectArea::Activate();
}
void EffectGrowingArea::SetAreaRadius(float radius) {
    currRadius = radius;
}
void EffectGrowingArea::AutoChangeSize() {}
void EffectGrowingArea::OnCreate() {
    EffectArea::OnCreate();
}
void EffectGrowingArea::OnPhysicsStep() {
    EffectArea::OnPhysicsStep();
}

}  // namespace Game::Weapons
