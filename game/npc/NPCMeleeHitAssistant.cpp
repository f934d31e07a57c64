/*
 * Delivers a single melee blow for each entry into an animation state. Entering records the
 * "Melee" parameter and clears hitted; the first update that finds a weapon controller attacks
 * with the recorded move and sets the flag.
 */
#include "npc/NPCMeleeHitAssistant.h"

#include "character/HitEntity.h"
#include "engine/anim/Animator.h"
#include "npc/BaseNPC.h"
#include "npc/NPCShootingAssistant.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "npc/WeaponForSmartHumanoidNPC.h"

namespace Game::Enemy {

namespace {

const int kMelee = engine::Animator::StringToHash("Melee");

}  // namespace

void NPCMeleeHitAssistant::OnStateEnter(engine::Animator& animator,
                                        const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    weaponController = ResolveNpcWeaponController(animator, npc);
    // Taken on entry, so a change of the parameter while the state plays does not alter this blow.
    meleeAttackState = animator.GetInteger(kMelee);
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(engine::Animator& animator,
                                         const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    if (hitted) return;
    weaponController = ResolveNpcWeaponController(animator, npc);
    SmartHumanoidWeaponController* controller = weaponController.Get();
    // hitted stays false here, so the blow is tried again on the next update instead of being
    // lost.
    if (!controller) return;
    controller->MeleeWeaponAttack(meleeAttackState);
    hitted = true;
}

}  // namespace Game::Enemy
