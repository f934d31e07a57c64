/*
 * Finds the current player and his locomotion driver for the abilities. Both are looked up afresh
 * on each call, so an ability acts on whoever is current when it is switched.
 */
#include "shop/GameItemAbility.h"

#include "engine/base/Log.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Items {

using Character::CharacterController::AnimationController;
using GlobalComponent::PlayerManager;

AnimationController* GameItemAbility::Driver() {
    PlayerManager* registry = PlayerManager::TryInstance();
    AnimationController* driver = registry ? registry->AnimationController.Get() : nullptr;
    // A missing registry and an empty driver reference both end here, with one warning per call.
    if (!driver) engine::Log::Warning("An ability was switched without a current player's driver.");
    return driver;
}

Character::Player* GameItemAbility::CurrentPlayer() {
    PlayerManager* registry = PlayerManager::TryInstance();
    Character::Player* player = registry ? registry->Player.Get() : nullptr;
    if (!player) engine::Log::Warning("An ability was switched without a current player.");
    return player;
}

}  // namespace Game::Items
