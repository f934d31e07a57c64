#pragma once
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

/// A named desktop axis or button, as read by Input::GetAxis and Input::GetButton. Several
/// entries may share a name; the reading with the largest magnitude wins.
struct InputAxis {
    /// What moves the axis: keys, the mouse's movement, or the scroll wheel.
    enum class Kind { Keys, MouseX, MouseY, Wheel };

    std::string name;
    Kind kind = Kind::Keys;
    KeyCode negativeKey = KeyCode::None;
    KeyCode positiveKey = KeyCode::None;
    KeyCode altNegativeKey = KeyCode::None;
    KeyCode altPositiveKey = KeyCode::None;
    /// Keys: units per second toward the pressed direction.
    float sensitivity = 3.f;
    /// Keys: units per second back toward 0 when no key is held.
    float gravity = 3.f;
    /// Keys: pressing the opposite direction jumps to 0 first.
    bool snap = true;
    /// Mouse and wheel: value per pixel or per notch.
    float scale = 0.1f;
};

/// The desktop defaults: "Horizontal" (A/D, left/right arrows), "Vertical" (S/W, down/up
/// arrows), "Mouse X", "Mouse Y", "Mouse ScrollWheel", and the buttons "Fire1" (left control,
/// left mouse), "Fire2" (left alt, right mouse), "Fire3" (left shift, middle mouse), "Jump"
/// (space), "Submit" (return), "Cancel" (escape).
std::vector<InputAxis> DefaultInputAxes();

}  // namespace engine
