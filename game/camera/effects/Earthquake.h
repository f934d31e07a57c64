#pragma once
#include "camera/effects/NoiseShake.h"

namespace Game::Character {

/// An earthquake's shake.
class Earthquake final : public NoiseShake {};

}  // namespace Game::Character
