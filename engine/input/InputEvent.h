#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// One raw event from an input source, in the order it happened. Positions are in pixels with
/// the origin at the bottom-left corner (a source whose device counts from the top flips y).
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Resize
    };

    Type type = Type::KeyDown;
    /// KeyDown, KeyUp: the key or mouse button.
    KeyCode key = KeyCode::None;
    /// Touch events: the device's finger id, any value; Input maps it to a small finger id.
    std::int64_t finger = 0;
    /// MouseMove and touch events: the position; Resize: the new screen size.
    Vector2 position{0.f};
    /// MouseWheel: the scroll amount in notches (y up is away from the user).
    Vector2 amount{0.f};

    static InputEvent Key(KeyCode key, bool down) {
        return {down ? Type::KeyDown : Type::KeyUp, key, 0, {}, {}};
    }
    static InputEvent MouseMove(Vector2 p) { return {Type::MouseMove, KeyCode::None, 0, p, {}}; }
    static InputEvent Wheel(Vector2 notches) { return {Type::MouseWheel, KeyCode::None, 0, {}, notches}; }
    static InputEvent Finger(Type type, std::int64_t finger, Vector2 p) {
        return {type, KeyCode::None, finger, p, {}};
    }
    static InputEvent Resize(Vector2 size) { return {Type::Resize, KeyCode::None, 0, size, {}}; }
};

}  // namespace engine
