/*
 * Turns the player's super kick on or off together with its button.
 */
#include "shop/GameItemSuperKick.h"

#include "engine/base/Log.h"
#include "player/Player.h"
#include "player/SuperKick.h"

namespace Game::Items {

void GameItemSuperKick::Switch(bool on) {
    Character::Player* player = CurrentPlayer();
    if (!player) return;
    auto* kick = player->gameObject().GetComponentInChildren<Character::SuperKick>(true);
    if (!kick) {
        engine::Log::Warning("The current player has no SuperKick to switch.");
        // Leaving here keeps the button as it was, so it is not shown for a kick the player lacks.
        return;
    }
    kick->SetEnabled(on);
    if (engine::GameObject* button = KickButton.Get()) button->SetActive(on);
}

}  // namespace Game::Items
