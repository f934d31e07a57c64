#include "weapons/WeaponController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void WeaponController::Initialization() {
    if (Weapons.empty())
        for (Weapon* weapon : gameObject().GetComponentsInChildren<Weapon>(true))
            Weapons.emplace_back(*weapon);
    if (!currentWeapon && !Weapons.empty()) Arm(Weapons.front().Get());
}

void WeaponController::Arm(Weapon* weapon) {
    if (Weapon* old = currentWeapon.Get(); old && old != weapon) old->gameObject().SetActive(false);
    currentWeapon = weapon ? engine::Ref<Weapon>(*weapon) : engine::Ref<Weapon>();
    if (weapon) weapon->gameObject().SetActive(true);
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (const auto& ref : Weapons) {
        Weapon* weapon = ref.Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon); ranged && ranged->AmmoCount <= 0) continue;
        Arm(weapon);
        return true;
    }
    return false;
}

void WeaponController::ActivateFists() {
    for (const auto& ref : Weapons)
        if (Weapon* weapon = ref.Get(); weapon && weapon->gameObject().name() == "Fists") {
            if (weapon != currentWeapon.Get()) Arm(weapon);
            return;
        }
}

void WeaponController::Attack() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->LastAttackTime = engine::Time::GameTime();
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

void WeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
    if (ranged && ranged->AmmoCount <= 0) ranged->AmmoCount = 1;
}

}  // namespace Game::Weapons
