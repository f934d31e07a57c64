#include "weapons/WeaponController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

namespace Game::Weapons {

namespace {
void Arm(engine::Ref<Weapon>& current, Weapon* weapon) {
    if (Weapon* old = current.Get(); old && old != weapon) old->gameObject().SetActive(false);
    current = weapon ? engine::Ref<Weapon>(*weapon) : engine::Ref<Weapon>();
    if (weapon) weapon->gameObject().SetActive(true);
}
}  // namespace

void WeaponController::Initialization() {
    if (Weapons.empty())
        for (Weapon* weapon : gameObject().GetComponentsInChildren<Weapon>(true))
            Weapons.emplace_back(*weapon);
    if (!currentWeapon && !Weapons.empty()) Arm(currentWeapon, Weapons.front().Get());
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon&) {
    return WeaponSlotTypes::None;
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (const auto& ref : Weapons) {
        Weapon* weapon = ref.Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon); ranged && ranged->AmmoCount() <= 0) continue;
        Arm(currentWeapon, weapon);
        return true;
    }
    return false;
}

void WeaponController::ActivateFists() {
    for (const auto& ref : Weapons)
        if (Weapon* weapon = ref.Get(); weapon && weapon->gameObject().name() == "Fists") {
            if (weapon != currentWeapon.Get()) Arm(currentWeapon, weapon);
            return;
        }
}

void WeaponController::Attack() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->lastAttackTime = engine::Time::GameTime();
}
void WeaponController::Attack(Character::HitEntity*) {
    Attack();
}
void WeaponController::Attack(const engine::Vector3&) {
    Attack();
}
void WeaponController::AttackWithWeapon() {
    if (Weapon* weapon = currentWeapon.Get(); weapon && !weapon->IsOnCooldown()) Attack();
}
void WeaponController::InvokedAttack() {}
void WeaponController::MeleeWeaponAttack(int) {}

void WeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
    if (ranged && ranged->IsCartridgeEmpty()) ranged->RechargeFinish();
}

void WeaponController::InitWeapon() {}
void WeaponController::DeInitWeapon(Weapon*) {}
void WeaponController::InitWeapon(int) {}
void WeaponController::ChooseSlot(int) {}
void WeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(false);
}
void WeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(true);
}
int WeaponController::EquipWeapon(Items::GameItemWeapon&, int, bool) {
    return -1;
}
void WeaponController::UpdateWeaponSlotPlaceholder(int) {}
void WeaponController::UnEquipWeapon(int) {}
void WeaponController::UpdatePlayerStats() {}
void WeaponController::AddWeaponInList(Weapon&) {}
void WeaponController::RemoveWeaponFromList(Weapon&) {}
void WeaponController::GetWeapon(const std::string&) {}
void WeaponController::GetWeapon(int) {}
void WeaponController::SwitchWeapon(bool) {}
void WeaponController::PerformAttackEvent(Weapon*) {}
void WeaponController::InflictDamageEvent(Weapon*, Character::HitEntity*, Character::HitEntity*,
                                          const engine::Vector3&, const engine::Vector3&, float) {}
void WeaponController::AmmoChanged(Weapon*) {}
void WeaponController::RechargeStarted(Weapon*) {}
void WeaponController::UpdateAmmoText(RangedWeapon*) {}
void WeaponController::UpdateAmmoText() {}
void WeaponController::MakeShotFireKick(float) {}

}  // namespace Game::Weapons
