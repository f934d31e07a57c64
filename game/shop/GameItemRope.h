#pragma once
#include "engine/scene/GameObject.h"
#include "shop/GameItemAbility.h"

namespace Game::Items {

/// The rope on foot with its button, or (UseInFly) the rope while flying.
class GameItemRope : public GameItemAbility {
  public:
    engine::Ref<engine::GameObject> ShotRopeButton;
    bool UseInFly = false;

    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

  private:
    void Switch(bool on);
};

}  // namespace Game::Items
