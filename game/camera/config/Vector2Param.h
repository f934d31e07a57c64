#pragma once
#include "camera/config/ValueParam.h"

namespace Game::Character::Config {

/// A 2D vector; blends componentwise along the easing curve.
using Vector2Param = ValueParam<engine::Vector2, ConfigValue::Vector2>;

}  // namespace Game::Character::Config
