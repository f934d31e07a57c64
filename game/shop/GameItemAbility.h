#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "shop/GameItem.h"

namespace Game::Character {
class Player;
namespace CharacterController {
class AnimationController;
}
}  // namespace Game::Character

namespace Game::Items {

/// An ability the player equips into an ability slot. Enable switches it on for the current
/// player, Disable off; both act through the player registry and do nothing (with a logged
/// warning) when there is no current player.
class GameItemAbility : public GameItem {
  public:
    GameItemAbility() { Type = ItemsTypes::Ability; }

    /// Clothes that belong to this ability (a skin may not be taken off while it is equipped).
    std::vector<engine::Ref<GameItem>> RelatedSkins;
    /// Goes into an active slot; else into a passive one.
    bool IsActive = false;

    virtual void Enable() {}
    virtual void Disable() {}

  protected:
    /// The current player's locomotion driver; null (logged) without one.
    static Character::CharacterController::AnimationController* Driver();
    /// The current player; null (logged) without one.
    static Character::Player* CurrentPlayer();
};

}  // namespace Game::Items
