/*
 * Routes both player death and vehicle entry to StopAllEffects, ignoring the time and the flag
 * passed in; the remaining handlers have empty bodies.
 */
#include "weapons/SpecialWeaponComboController.h"

namespace Game::Weapons {

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo&) {}
void SpecialWeaponComboController::OnPlayerDie(float) {
    StopAllEffects();
}
void SpecialWeaponComboController::OnPlayerEnterVehicle(bool) {
    StopAllEffects();
}
void SpecialWeaponComboController::StopAllEffects() {}
void SpecialWeaponComboController::DisallowCombo(float) {}
void SpecialWeaponComboController::AutoAllowCombo() {}
void SpecialWeaponComboController::OnStart() {}
void SpecialWeaponComboController::OnFrame() {}

}  // namespace Game::Weapons
