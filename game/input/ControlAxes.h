#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/input/VirtualAxis.h"

namespace Game::UI {

/// Which axes of a two-axis control are used.
enum class AxisOption {
    Both = 0,
    OnlyHorizontal = 1,
    OnlyVertical = 2,
};

/// How a pad turns finger movement into output.
enum class ControlStyle {
    Absolute = 0,
    Relative = 1,
    Swipe = 2,
    Look = 3,
};

/// The horizontal and vertical virtual axes of a stick or pad: registered when the control is
/// enabled, written while it works, removed by name when it is disabled.
class ControlAxes {
  public:
    /// The horizontal axis is used (Both or OnlyHorizontal).
    bool useX = true;
    /// The vertical axis is used (Both or OnlyVertical).
    bool useY = true;
    std::shared_ptr<engine::VirtualAxis> horizontal;
    std::shared_ptr<engine::VirtualAxis> vertical;

    /// Works out useX and useY and registers the names in use (a taken name is refused by the
    /// registry with its logged error; writes then reach nobody).
    void Register(AxisOption axes, const std::string& horizontalName, const std::string& verticalName);
    /// Removes the names in use, whichever control holds them now.
    void Remove();
    /// Writes x to the horizontal axis when used and y to the vertical one when used.
    void Write(engine::Vector2 value);
};

}  // namespace Game::UI
