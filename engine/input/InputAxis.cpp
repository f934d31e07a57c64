/*
 * Builds the default table of named axes that Input installs at construction. Three small helpers
 * fill in the entries for two-way key axes, buttons and mouse motion, leaving the other fields at
 * the InputAxis defaults.
 */
#include "engine/input/InputAxis.h"

namespace engine {

namespace {

InputAxis KeyAxis(std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
    InputAxis a;
    a.name = std::move(name);
    a.negativeKey = neg;
    a.positiveKey = pos;
    a.altNegativeKey = altNeg;
    a.altPositiveKey = altPos;
    return a;
}

// A button is a key axis with only positive keys; it snaps, so it reads 0 or 1 at once.
InputAxis KeyButton(std::string name, KeyCode key, KeyCode alt = KeyCode::None) {
    InputAxis a = KeyAxis(std::move(name), KeyCode::None, key, KeyCode::None, alt);
    // At 60 frames a second the step is 1000 / 60, about 16.7, far beyond the full distance of 1.
    a.sensitivity = 1000.f;
    a.gravity = 1000.f;
    return a;
}

// The keys stay None, as RawValue reads only scale and the movement for these kinds.
InputAxis MotionAxis(std::string name, InputAxis::Kind kind) {
    InputAxis a;
    a.name = std::move(name);
    a.kind = kind;
    return a;
}

}  // namespace

std::vector<InputAxis> DefaultInputAxes() {
    using K = KeyCode;
    return {
        KeyAxis("Horizontal", K::LeftArrow, K::RightArrow, K::A, K::D),
        KeyAxis("Vertical", K::DownArrow, K::UpArrow, K::S, K::W),
        MotionAxis("Mouse X", InputAxis::Kind::MouseX),
        MotionAxis("Mouse Y", InputAxis::Kind::MouseY),
        MotionAxis("Mouse ScrollWheel", InputAxis::Kind::Wheel),
        KeyButton("Fire1", K::LeftControl, K::Mouse0),
        KeyButton("Fire2", K::LeftAlt, K::Mouse1),
        KeyButton("Fire3", K::LeftShift, K::Mouse2),
        KeyButton("Jump", K::Space),
        KeyButton("Submit", K::Return),
        KeyButton("Cancel", K::Escape),
    };
}

}  // namespace engine
