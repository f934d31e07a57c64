#include "shop/GameItemSuperLanding.h"

#include "player/Player.h"

namespace Game::Items {

void GameItemSuperLanding::Switch(bool on) {
    Character::Player* player = CurrentPlayer();
    if (!player) return;
    if (SuperLandingExplosion) {
        player->UseSuperLandingExplosion = on;
        return;
    }
    auto* driver = Driver();
    if (!driver) return;
    driver->useSuperheroLandings = on;
    // The landing callback is chosen from the flag, so it is rebuilt whenever the flag changes.
    player->UpdateOnFallImpact();
}

}  // namespace Game::Items
