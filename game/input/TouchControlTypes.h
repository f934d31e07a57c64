#pragma once

namespace Game::Character {

/// A touch control's kind; also its type code in a layout.
enum class ControlType { None = 0, Stick = 1, CameraPanel = 2, Button = 3, Zoom = 4, Rotate = 5, Pan = 6 };

/// The half of the screen where a control's touches must start.
enum class ControlSide { Left = 0, Right = 1, Arbitrary = 2 };

/// Where a tracked touch slot is in its life.
enum class TouchStatus { Invalid = 0, Start = 1, Stationary = 2, Moving = 3, End = 4 };

}  // namespace Game::Character
