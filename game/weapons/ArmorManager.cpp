#include "weapons/ArmorManager.h"

namespace Game::Weapons {

ArmorManager* ArmorManager::Instance() {
    return instance.Get();
}
void ArmorManager::ArmorEquiped(Items::GameItemArmor*) {}
void ArmorManager::ArmorUnequiped(Items::GameItemArmor*) {}
void ArmorManager::UpdateDefenceValues() {}
float ArmorManager::GetDefenceValue(Character::DamageType) const {
    return 0.f;
}
void ArmorManager::OnCreate() {}
void ArmorManager::OnDestroy() {}

}  // namespace Game::Weapons
