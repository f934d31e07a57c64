#pragma once
#include "camera/config/ValueParam.h"

namespace Game::Character::Config {

/// A 3D vector; blends componentwise along the easing curve.
using Vector3Param = ValueParam<engine::Vector3, ConfigValue::Vector3>;

}  // namespace Game::Character::Config
