#include "shop/GameItemWallClimb.h"

#include "character/AnimationController.h"

namespace Game::Items {

void GameItemWallClimb::Enable() {
    if (auto* driver = Driver()) driver->EnableClimbWalls = true;
}

void GameItemWallClimb::Disable() {
    auto* driver = Driver();
    if (!driver) return;
    driver->EnableClimbWalls = false;
    // Left on the wall he would hang there with climbing switched off: the reset puts him back
    // on his feet in the default state with the wall, amounts and velocities cleared.
    driver->Reset();
}

}  // namespace Game::Items
