#pragma once
#include <array>
#include <variant>

#include "engine/base/Math.h"
#include "input/InputType.h"

namespace Game::Character {

/// One typed input slot, owned by the input manager's array and refilled every frame.
class Input {
  public:
    /// The value kinds a slot holds; monostate before the first write.
    using ValueType = std::variant<std::monostate, bool, float, engine::Vector2, engine::Vector3>;

    /// The slot holds a value written in this frame (or, under a preset that does not reset the
    /// array, since the last reset).
    bool Valid = false;
    /// The slot's own index.
    InputType Type = InputType::Pan;
    ValueType Value;
    /// Presets may write the slot; false until the manager enables its groups.
    bool Enabled = false;
};

/// The slot array, indexed by InputType.
using InputArray = std::array<Input, kInputSlotCount>;

}  // namespace Game::Character
