#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "weapons/ComboManager.h"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game::Weapons {

/// Speeds the current player up by a share of his base speeds per stack: both speed multipliers,
/// the air speed and the climbing speed. The base is read at each stack (the speeds less this
/// burst's bonus) from the player of that moment, so speeds changed since the scene started are
/// kept; the clear takes back exactly the bonus added.
class SpeedBurstCombo : public ComboManager::BaseComboEffect {
  public:
    /// Percent of each base speed per stack.
    float SpeedPercentPerStack = 10.f;
    engine::Ref<Character::CharacterController::AnimationController> animationController;
    engine::Vector2 baseSpeedMults{1.f};
    float baseAirSpeed = 0.f;
    float baseClimbeSpeed = 0.f;

    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void OnDestroy() override { ClearStacksEffects(); }

  private:
    Character::CharacterController::AnimationController* ResolveController();
    /// Writes base + bonus to the controller and remembers the bonus.
    void Apply(Character::CharacterController::AnimationController& driver, const engine::Vector2& multsBonus,
               float airBonus, float climbBonus);

    engine::Vector2 multsBonus{0.f};
    float airBonus = 0.f;
    float climbBonus = 0.f;
    bool applied = false;
};

}  // namespace Game::Weapons
