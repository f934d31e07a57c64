#pragma once
#include "shop/GameItemAbility.h"

namespace Game::Items {

/// Wall climbing. Taking it away ends a climb in progress.
class GameItemWallClimb : public GameItemAbility {
  public:
    void Enable() override;
    void Disable() override;
};

}  // namespace Game::Items
