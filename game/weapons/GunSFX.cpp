#include "weapons/GunSFX.h"

namespace Game::Weapons {

void GunSFX::Emit(const engine::Vector3&, const engine::Vector3&) {}
void GunSFX::OnCreate() {}

}  // namespace Game::Weapons
