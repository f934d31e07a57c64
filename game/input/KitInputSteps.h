#pragma once
#include "engine/base/Math.h"
#include "input/Input.h"

namespace Game::Character {

/// Which mouse axis (and sign) turns the camera while "RotatePan" is held.
enum class MousePanRotDirection {
    Horizontal_R = 1,
    Horizontal_L = -1,
    Vertical_U = 2,
    Vertical_D = -2,
};

/// How the role-playing preset moves: by waypoints or with the stick.
enum class MoveMethod {
    Waypoint = 0,
    Stick = 1,
};

// Steps shared by the camera kit's role-playing and strategy presets; each writes through
// GameInput::SetInput and reads through InputWrapper.

/// While "RotatePan" is held: Rotate := (sign(direction) x the mouse axis, 0), "Mouse X" for +-1
/// and "Mouse Y" for +-2.
void RotatePanStep(InputArray& inputs, MousePanRotDirection direction);
/// Zoom := "Mouse ScrollWheel" when not zero, else 0.1 x "ZoomIn" - 0.1 x "ZoomOut" when not zero.
void WheelZoomStep(InputArray& inputs);
/// Rotate := the right stick when moved, else (button "RotateLeft") - (button "RotateRight") as
/// (value, 0) when not zero.
void DesktopRotationStep(InputArray& inputs);
/// Zoom and Rotate from the touch host's "Zoom" and "Rotate" when not zero.
void MobileZoomRotationStep(InputArray& inputs);
/// Reset := key R held; the double-click timer grows by the frame time.
void ResetKeyStep(InputArray& inputs, float& doubleClickTimeout);
/// |v| above the smallest positive float.
bool Moved(float v);
bool Moved(engine::Vector2 v);

}  // namespace Game::Character
