#pragma once
#include "camera/config/ValueParam.h"

namespace Game::Character::Config {

/// A truth value; a blend takes the target's value at once.
using BoolParam = ValueParam<bool, ConfigValue::Bool>;

}  // namespace Game::Character::Config
