#include "weapons/TraceSFX.h"

namespace Game::Weapons {

void TraceSFX::Emit(const engine::Vector3&, const engine::Vector3&) {}
void TraceSFX::OnCreate() {
    RegisterInstance(*this);
}

}  // namespace Game::Weapons
