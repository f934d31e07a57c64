#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class SmartHumanoidWeaponController;

/// On an NPC's shooting state: one shot per pass of the clip, re-armed after 90 % of it, and the
/// state's speed set from the weapon's attack delay.
class NPCShootingAssistant : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

  private:
    engine::Ref<SmartHumanoidWeaponController> weaponController;
    bool shooted = false;
};

/// The weapon controller of the fighting brain (combat or bot) that drives `animator`'s body;
/// none otherwise.
SmartHumanoidWeaponController* FindNpcWeaponController(engine::Animator& animator);

}  // namespace Game::Enemy
