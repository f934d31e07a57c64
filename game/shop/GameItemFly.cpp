/*
 * Turns one flight switch of the player's driver on or off, picked by the item's flags.
 */
#include "shop/GameItemFly.h"

#include "player/Player.h"

namespace Game::Items {

void GameItemFly::Switch(bool on) {
    auto* driver = Driver();
    if (!driver) return;
    // With both flags set, only RDExpInvulOnFly changes.
    if (ExplosionInvulnerInFly) {
        driver->RDExpInvulOnFly = on;
    } else if (CollisionInvulnerInFly) {
        driver->RDCollInvulOnFly = on;
    } else {
        driver->UseSuperFly = on;
        if (engine::GameObject* button = FlyButton.Get()) button->SetActive(on);
    }
}

void GameItemFly::Enable() {
    Switch(true);
}

void GameItemFly::Disable() {
    Switch(false);
    // Comes after the switch is cleared, so the reset runs with the ability already off.
    if (auto* driver = Driver()) driver->Reset();
    if (auto* player = CurrentPlayer()) player->ResetMoveState();
}

}  // namespace Game::Items
