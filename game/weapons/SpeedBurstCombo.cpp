/*
 * Adds a stack-sized bonus to the player's movement speeds and later takes it back. The bonus
 * fields remember what is already in the controller's speeds, so each new stack replaces the old
 * bonus.
 */
#include "weapons/SpeedBurstCombo.h"

#include "character/AnimationController.h"
#include "player/PlayerManager.h"

namespace Game::Weapons {

using Character::CharacterController::AnimationController;

AnimationController* SpeedBurstCombo::ResolveController() {
    // The controller a bonus sits on keeps it until the bonus is taken back.
    if (!applied) {
        // Switching controllers with a bonus applied would subtract it from speeds that never
        // received it.
        auto* players = GlobalComponent::PlayerManager::TryInstance();
        animationController = players ? players->AnimationController.Get() : nullptr;
    }
    return animationController.Get();
}

void SpeedBurstCombo::Apply(AnimationController& driver, const engine::Vector2& mults, float air,
                            float climb) {
    driver.SetSpeedMults(driver.SpeedMults() - multsBonus + mults);
    driver.SetAirSpeed(driver.AirSpeed() - airBonus + air);
    driver.ClimbingSpeed = driver.ClimbingSpeed - climbBonus + climb;
    multsBonus = mults;
    airBonus = air;
    climbBonus = climb;
}

void SpeedBurstCombo::AddStackEffect() {
    AnimationController* driver = ResolveController();
    if (!driver) return;
    // With an air speed of 10 and 10 percent per stack, two stacks give 12; at three, the base is
    // 12 - 2 = 10 and the result 13.
    baseSpeedMults = driver->SpeedMults() - multsBonus;
    baseAirSpeed = driver->AirSpeed() - airBonus;
    baseClimbeSpeed = driver->ClimbingSpeed - climbBonus;
    const float share = SpeedPercentPerStack * float(currStacks) / 100.f;
    Apply(*driver, baseSpeedMults * share, baseAirSpeed * share, baseClimbeSpeed * share);
    applied = true;
}

void SpeedBurstCombo::ClearStacksEffects() {
    if (AnimationController* driver = animationController.Get(); driver && applied)
        Apply(*driver, engine::Vector2(0.f), 0.f, 0.f);
    // Reset even when the controller is gone, so the next stack starts clean on the current
    // player.
    multsBonus = engine::Vector2(0.f);
    airBonus = climbBonus = 0.f;
    applied = false;
}

}  // namespace Game::Weapons
