#pragma once
#include "shop/GameItemAbility.h"

namespace Game::Items {

/// Superhero landings, or (SuperLandingExplosion) the explosion at a hard landing.
class GameItemSuperLanding : public GameItemAbility {
  public:
    bool SuperLandingExplosion = false;

    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

  private:
    void Switch(bool on);
};

}  // namespace Game::Items
