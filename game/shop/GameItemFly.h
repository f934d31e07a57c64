#pragma once
#include "engine/scene/GameObject.h"
#include "shop/GameItemAbility.h"

namespace Game::Items {

/// Super flight, or one of the two immunities while flying: the flags choose, explosion
/// immunity first, then collision immunity, else plain flight with its button.
class GameItemFly : public GameItemAbility {
  public:
    engine::Ref<engine::GameObject> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

    void Enable() override;
    /// Clears the same switch, then resets the driver and the player's default move state.
    void Disable() override;

  private:
    void Switch(bool on);
};

}  // namespace Game::Items
