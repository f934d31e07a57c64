#pragma once
#include "camera/effects/NoiseShake.h"

namespace Game::Character {

/// The shake the player loops while sprinting.
class SprintShake final : public NoiseShake {};

}  // namespace Game::Character
