#include "weapons/AmmoManager.h"

#include "weapons/JointAmmoContainer.h"

namespace Game::Weapons {

AmmoManager* AmmoManager::Instance() {
    return instance.Get();
}
void AmmoManager::Init() {}
JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes) {
    return nullptr;
}
JointAmmoContainer* AmmoManager::CreateContainer(Items::GameItemAmmo&) {
    return nullptr;
}
void AmmoManager::AddContainer(Items::GameItemAmmo&) {}
void AmmoManager::AddAmmo(AmmoTypes) {}
void AmmoManager::UpdateAmmo(AmmoTypes) {}
void AmmoManager::OnDestroy() {}

}  // namespace Game::Weapons
