#include "weapons/BaseBuff.h"

namespace Game::Weapons {

void BaseBuff::StartEffect() {
    effectIsActive = true;
}
void BaseBuff::StopEffect() {
    effectIsActive = false;
}
void BaseBuff::CheckAutoStop() {}
void BaseBuff::OnStart() {}
void BaseBuff::OnPhysicsStep() {}

}  // namespace Game::Weapons
