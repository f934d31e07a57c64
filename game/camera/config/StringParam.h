#pragma once
#include "camera/config/ValueParam.h"

namespace Game::Character::Config {

/// A text; a blend takes the target's text at once.
using StringParam = ValueParam<std::string, ConfigValue::String>;

}  // namespace Game::Character::Config
