#include "weapons/JointAmmoContainer.h"

namespace Game::Weapons {

void JointAmmoContainer::UpdateAmmo() {}
void JointAmmoContainer::SaveAmmo() {}

int EnergyAmmoContainer::GetAmmoCount() const {
    return ammoCount;
}
void EnergyAmmoContainer::OnCreate() {}

}  // namespace Game::Weapons
