#include "weapons/WeaponManager.h"

namespace Game::Weapons {

void WeaponManager::StartShootSFX(engine::Transform*, ShotSFXType) {}
void WeaponManager::StopShootSFX() {}
void WeaponManager::ResetShootSFX() {}
GunSFX* WeaponManager::GetShotSFX(ShotSFXType) const {
    return nullptr;
}
void WeaponManager::StartTraceSfx(engine::Transform*, engine::GameObject*, const engine::Vector3&, float) {}
void WeaponManager::CloseWeaponPanel() {}
void WeaponManager::OnCreate() {
    RegisterInstance(*this);
}
void WeaponManager::OnFrame() {}

}  // namespace Game::Weapons
