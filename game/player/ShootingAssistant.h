#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {

/// Times the firearm attacks to the hero's shooting animation: entering the state asks for a
/// shot at once and plays one pass of the clip per attack delay ("ShootSpeed" = 1 / delay); from
/// the end of each pass on, every update asks again and the weapon's cooldown decides whether a
/// shot follows.
class ShootingAssistant : public engine::StateMachineBehaviour {
  public:
    /// The animator's float the shooting state's speed is multiplied by.
    static constexpr const char* ShootSpeedParameter = "ShootSpeed";
    /// Normalised time of a pass after which the next attack is asked for.
    static constexpr float RearmTime = 0.9f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;

    /// The hero's weapons, found on the animator's object or above it on first use.
    engine::Ref<Weapons::WeaponController> weaponController;
    /// An attack was asked for in the current pass.
    bool shooted = false;
};

}  // namespace Game::Character
