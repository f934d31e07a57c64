#include "weapons/ComboManager.h"

namespace Game::Weapons {

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo&) {
    StartEffect();
}
void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&) {
    StopEffect();
}

ComboManager* ComboManager::Instance() {
    return instance.Get();
}
void ComboManager::ComboCount(Character::HitEntity*) {}
void ComboManager::OnPlayerDie(float) {
    ResetAllCombos();
}
void ComboManager::ResetAllCombos() {}
void ComboManager::ResetWeaponCombo() {}
void ComboManager::ResetOverallCombo() {}
void ComboManager::UpdateComboMeter(int, const std::string&, bool) {}
float ComboManager::TimeLeft() const {
    return 0.f;
}
float ComboManager::KillingDellay() const {
    return 0.f;
}
void ComboManager::OnStart() {}
void ComboManager::OnFrame() {}
void ComboManager::OnDestroy() {}

}  // namespace Game::Weapons
