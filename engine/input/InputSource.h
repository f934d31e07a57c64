#pragma once
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Where raw input comes from: the window's event queue, a test, or a scripted player.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Called once at the start of every frame; appends the events that arrived since the last
    /// call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
