#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class BaseNPC;
class SmartHumanoidWeaponController;

/// On an NPC's melee state: the blow of the state's "Melee" move, once per entry.
class NPCMeleeHitAssistant : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

  private:
    engine::Ref<BaseNPC> npc;
    engine::Ref<SmartHumanoidWeaponController> weaponController;
    int meleeAttackState = 0;
    bool hitted = false;
};

}  // namespace Game::Enemy
