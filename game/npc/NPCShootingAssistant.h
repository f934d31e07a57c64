#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class BaseNPC;
class SmartHumanoidWeaponController;

/// On an NPC's shooting state: one shot per pass of the clip, re-armed after 90 % of it, and the
/// state's speed set from the weapon's attack delay.
class NPCShootingAssistant : public engine::StateMachineBehaviour {
  public:
    /// Normalised time of a pass after which the next pass may shoot again.
    static constexpr float RearmTime = 0.9f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

  private:
    engine::Ref<BaseNPC> npc;
    engine::Ref<SmartHumanoidWeaponController> weaponController;
    bool shooted = false;
    /// The normalised time of the next re-arm: 0.9 into the pass after the last one. Held as a
    /// point, not tested as "past 0.9 of this pass", so the last tenth of a pass re-arms once,
    /// not on every update, and a long frame that jumps over it still re-arms.
    float nextRearm = RearmTime;
};

/// The weapon controller of the fighting brain (combat or bot) that drives `animator`'s body;
/// none otherwise.
SmartHumanoidWeaponController* FindNpcWeaponController(engine::Animator& animator);
/// The same for a known body: its current brain's, when that brain fights.
SmartHumanoidWeaponController* FindNpcWeaponController(const BaseNPC& npc);
/// The body among the animator's parents; none for an animator of anything else.
BaseNPC* FindAnimatedNpc(engine::Animator& animator);

/// The weapon controller for a state behaviour: the body is found once and kept weakly, the
/// brain asked again each time, since a brain that went back to its pool may already drive
/// another body. Null when there is no fighting brain now.
SmartHumanoidWeaponController* ResolveNpcWeaponController(engine::Animator& animator,
                                                          engine::Ref<BaseNPC>& npc);

}  // namespace Game::Enemy
