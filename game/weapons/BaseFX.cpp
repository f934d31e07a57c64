#include "weapons/BaseFX.h"

namespace Game::Weapons {

void BaseFX::StartEffect() {
    effectIsActive = true;
}
void BaseFX::StopEffect() {
    effectIsActive = false;
    timeToStop = 0.f;
}
void BaseFX::CheckAutoStop() {}
void BaseFX::OnPhysicsStep() {}

}  // namespace Game::Weapons
