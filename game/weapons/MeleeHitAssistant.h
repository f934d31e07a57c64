#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons {

class WeaponController;

/// Hands one blow to the weapon in hand per entry into a melee animation state: the move is the
/// animator's integer "Melee" as the state was entered.
class MeleeHitAssistant : public engine::StateMachineBehaviour {
  public:
    static constexpr const char* MeleeParameter = "Melee";

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

    /// Found on the animator's object or above it on first use.
    engine::Ref<WeaponController> weaponController;
    /// 0 until the blow of this entry was handed on.
    int previousInteger = 0;
    int meleeAttackState = 0;

  private:
    void FindController(engine::Animator& animator);
};

}  // namespace Game::Weapons
