#include "weapons/AreaVFX.h"

namespace Game::Weapons {

void AreaVFX::ActivateFX() {}
void AreaVFX::DeactivateFX() {}
void AreaVFX::StopAndClearParticleSystems() {}
void AreaVFX::StopParticleSystems() {}
void AreaVFX::SetAreaRadius(float radius) {
    currRadius = radius;
}
void AreaVFX::OnStart() {}
void AreaVFX::OnPhysicsStep() {}

}  // namespace Game::Weapons
