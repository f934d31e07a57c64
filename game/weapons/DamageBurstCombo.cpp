/*
 * Adds a stack-dependent bonus to a weapon's damage and later subtracts the same amount. The
 * bursts share the live list, through which each one finds the bonuses others hold on the same
 * weapon.
 */
#include "weapons/DamageBurstCombo.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponComboController.h"

namespace Game::Weapons {

void DamageBurstCombo::OnCreate() {
    live.push_back(this);
}

void DamageBurstCombo::OnDestroy() {
    // The bonus goes back first, while this burst still knows its weapon and amount.
    ClearStacksEffects();
    std::erase_if(
        live, [this](const engine::Ref<DamageBurstCombo>& ref) { return !ref.Get() || ref.Get() == this; });
}

Weapon* DamageBurstCombo::ResolveWeapon() {
    // The weapon a bonus sits on keeps it until the bonus is taken back.
    if (appliedBonus == 0.f) {
        const auto* controller = GetComponentInParent<SpecialWeaponComboController>();
        linkedWeapon = controller ? controller->LinkedWeapon.Get() : nullptr;
    }
    return linkedWeapon.Get();
}

float DamageBurstCombo::UnburstDamage(const Weapon& weapon) {
    float damage = weapon.Damage;
    for (const auto& ref : live)
        if (const DamageBurstCombo* burst = ref.Get(); burst && burst->linkedWeapon.Get() == &weapon)
            damage -= burst->appliedBonus;
    return damage;
}

void DamageBurstCombo::WriteDamage(Weapon& weapon, float damage) {
    auto* melee = dynamic_cast<MeleeWeapon*>(&weapon);
    if (!melee) {
        weapon.Damage = damage;
        return;
    }
    // The blows hit with their triggers' damage, which SetDamage writes too.
    melee->SetDamage(damage);
}

void DamageBurstCombo::AddStackEffect() {
    Weapon* weapon = ResolveWeapon();
    if (!weapon) return;
    // With damage 100 and 10 percent per stack, the first stack writes 110. At the second the base
    // is again 110 - 10 = 100, the bonus 20, and 110 - 10 + 20 writes 120.
    baseDamage = UnburstDamage(*weapon);
    const float bonus = DamagePercentPerStack * baseDamage * float(currStacks) / 100.f;
    WriteDamage(*weapon, weapon->Damage - appliedBonus + bonus);
    appliedBonus = bonus;
}

void DamageBurstCombo::ClearStacksEffects() {
    // Uses the stored weapon, not the controller's present one, which may have changed since the
    // bonus was added.
    Weapon* weapon = linkedWeapon.Get();
    if (weapon && appliedBonus != 0.f) WriteDamage(*weapon, weapon->Damage - appliedBonus);
    appliedBonus = 0.f;
}

}  // namespace Game::Weapons
