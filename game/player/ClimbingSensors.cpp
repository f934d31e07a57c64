#include "player/ClimbingSensors.h"

namespace Game::Character {

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    hasWall = false;
    shouldClimbToTop = false;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {}

void ClimbingSensors::EnableSensors() {}

}  // namespace Game::Character
