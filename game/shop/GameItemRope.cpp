/*
 * Switches the player's rope on his driver, on foot or in flight.
 */
#include "shop/GameItemRope.h"

#include "character/AnimationController.h"

namespace Game::Items {

void GameItemRope::Switch(bool on) {
    auto* driver = Driver();
    if (!driver) return;
    if (UseInFly) {
        driver->UseRopeWhileFlying = on;
        // The rope for flight leaves useRope and the button as they are.
        return;
    }
    driver->useRope = on;
    if (engine::GameObject* button = ShotRopeButton.Get()) button->SetActive(on);
}

}  // namespace Game::Items
