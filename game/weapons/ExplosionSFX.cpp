#include "weapons/ExplosionSFX.h"

namespace Game::Weapons {

void ExplosionSFX::Emit(const engine::Vector3& pos, engine::GameObject* fxTemplate) {
    Emit(pos, fxTemplate, nullptr, 1.f);
}
void ExplosionSFX::Emit(const engine::Vector3&, engine::GameObject*, const engine::ClipRef&, float) {}
void ExplosionSFX::OnCreate() {
    RegisterInstance(*this);
}

}  // namespace Game::Weapons
