/*
 * Links melee animation states to the weapon controller. Entering a state resets a flag and
 * records the move; the first update after that passes the move on once, and later updates do
 * nothing.
 */
#include "weapons/MeleeHitAssistant.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

void MeleeHitAssistant::FindController(engine::Animator& animator) {
    if (weaponController) return;
    // The animator sits on the hero's model, his weapons on the hero himself.
    if (auto* found = animator.GetComponentInParent<WeaponController>())
        weaponController = *found;
    else if (GameManager::ShowDebugs)
        engine::Log::Error("Can't find WeaponController");
}

void MeleeHitAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    previousInteger = 0;
    // The move is read at entry, so a parameter changed before the first update does not alter
    // this blow.
    meleeAttackState = animator.GetInteger(MeleeParameter);
    FindController(animator);
}

void MeleeHitAssistant::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (previousInteger != 0) return;
    // The flag is set before the controller is checked, so a blow without a controller is dropped,
    // not retried.
    previousInteger = 1;
    FindController(animator);
    if (WeaponController* weapons = weaponController.Get()) weapons->MeleeWeaponAttack(meleeAttackState);
}

}  // namespace Game::Weapons
