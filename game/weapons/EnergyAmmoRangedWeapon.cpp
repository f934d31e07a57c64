#include "weapons/EnergyAmmoRangedWeapon.h"

namespace Game::Weapons {

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    return ammoInCartridgeCount;
}
int EnergyAmmoRangedWeapon::AmmoCount() const {
    return AmmoInCartridgeCount();
}
std::string EnergyAmmoRangedWeapon::AmmoCountText() const {
    return std::to_string(AmmoInCartridgeCount());
}
RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    return RangedWeapon::GetRangedAttackState();
}
void EnergyAmmoRangedWeapon::ChangeAmmo(int) {}

}  // namespace Game::Weapons
