/*
 * Ties weapon attacks to the passes of an animation state: entering sets the playback speed from
 * the current weapon's delay and clears the flag, and the updates ask for attacks through the
 * weapon controller.
 */
#include "player/ShootingAssistant.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Character {

void ShootingAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!weaponController) {
        // The animator sits on the hero's model, his weapons on the hero himself.
        if (auto* found = animator.GetComponentInParent<Weapons::WeaponController>())
            weaponController = *found;
        else
            engine::Log::Error("Can't find WeaponController");
    }
    // A delay of 0.5 s gives a speed of 2; a zero, negative or non-finite one leaves the
    // animator's previous value.
    if (Weapons::WeaponController* weapons = weaponController.Get())
        if (const Weapons::Weapon* weapon = weapons->CurrentWeapon();
            weapon && std::isfinite(weapon->AttackDelay) && weapon->AttackDelay > 0.f)
            animator.SetFloat(ShootSpeedParameter, 1.f / weapon->AttackDelay);
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    if (!shooted) {
        if (Weapons::WeaponController* weapons = weaponController.Get()) weapons->AttackWithWeapon();
        shooted = true;
    }
    // Past 0.9 the flag is cleared in the same update that set it, so the next update asks again.
    if (state.normalizedTime > RearmTime) shooted = false;
}

}  // namespace Game::Character
