#pragma once

namespace engine {

/// Keyboard keys and mouse buttons. Mouse buttons are keys too, so a named axis or button may
/// use either (Mouse0 is the left button, Mouse1 the right, Mouse2 the middle).
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Keypad0,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

/// Number of key codes (for tables indexed by key).
inline constexpr int kKeyCodeCount = int(KeyCode::Count);

/// The key code of mouse button 0 (left), 1 (right) or 2 (middle); None for any other.
inline KeyCode MouseButtonKey(int button) {
    return button >= 0 && button <= 2 ? KeyCode(int(KeyCode::Mouse0) + button) : KeyCode::None;
}

}  // namespace engine
