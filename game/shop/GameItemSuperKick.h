#pragma once
#include "engine/scene/GameObject.h"
#include "shop/GameItemAbility.h"

namespace Game::Items {

/// The super kick: switches the SuperKick component among the player's objects and its button.
class GameItemSuperKick : public GameItemAbility {
  public:
    engine::Ref<engine::GameObject> KickButton;

    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

  private:
    void Switch(bool on);
};

}  // namespace Game::Items
