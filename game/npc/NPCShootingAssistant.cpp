#include "npc/NPCShootingAssistant.h"

#include <cmath>

#include "character/HitEntity.h"
#include "engine/anim/Animator.h"
#include "npc/BaseNPC.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

namespace {

const int kShootSpeed = engine::Animator::StringToHash("ShootSpeed");

/// The first re-arm point (0.9 into a pass) after `normalizedTime`.
float NextRearmAfter(float normalizedTime) {
    return std::floor(normalizedTime - NPCShootingAssistant::RearmTime) + 1.f +
           NPCShootingAssistant::RearmTime;
}

}  // namespace

BaseNPC* FindAnimatedNpc(engine::Animator& animator) {
    return animator.GetComponentInParent<BaseNPC>();
}

SmartHumanoidWeaponController* FindNpcWeaponController(const BaseNPC& npc) {
    // The match-bot brain is a combat brain too, so bots shoot through here as well.
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    if (!brain || !brain->IsInited || brain->CurrentControlledNpc.Get() != &npc) return nullptr;
    return brain->WeaponController.Get();
}

SmartHumanoidWeaponController* FindNpcWeaponController(engine::Animator& animator) {
    const BaseNPC* npc = FindAnimatedNpc(animator);
    return npc ? FindNpcWeaponController(*npc) : nullptr;
}

SmartHumanoidWeaponController* ResolveNpcWeaponController(engine::Animator& animator,
                                                          engine::Ref<BaseNPC>& npc) {
    if (!npc) npc = FindAnimatedNpc(animator);
    const BaseNPC* body = npc.Get();
    return body ? FindNpcWeaponController(*body) : nullptr;
}

void NPCShootingAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                        int /*layer*/) {
    weaponController = ResolveNpcWeaponController(animator, npc);
    shooted = false;
    nextRearm = NextRearmAfter(state.normalizedTime);
    const SmartHumanoidWeaponController* controller = weaponController.Get();
    const Weapons::Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr;
    if (!weapon) return;
    // A weapon without a delay shoots at the pace of its clip, as a weapon that never set one
    // gets a delay of 1 s: an infinite speed would stop the animation's clock.
    const float delay = weapon->AttackDelay > 0.f ? weapon->AttackDelay : 1.f;
    animator.SetFloat(kShootSpeed, 1.f / delay);
}

void NPCShootingAssistant::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                         int /*layer*/) {
    // The brain may have gone back to its pool while the state played.
    weaponController = ResolveNpcWeaponController(animator, npc);
    // The shot is tested before the re-arm: the update that passes the re-arm point only arms,
    // and the shot waits for the next update. Firing in the same update would come a tenth of a
    // pass early, inside a gun's cool-down when one pass lasts one attack delay.
    if (!shooted) {
        if (SmartHumanoidWeaponController* controller = weaponController.Get())
            controller->AttackWithWeapon();
        shooted = true;
    }
    if (state.normalizedTime >= nextRearm) {
        shooted = false;
        nextRearm = NextRearmAfter(state.normalizedTime);
    }
}

}  // namespace Game::Enemy
