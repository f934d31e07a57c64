#pragma once
#include <cstddef>

namespace Game::Character {

/// The index of an input slot.
enum class InputType {
    /// 2D screen position.
    Pan = 0,
    /// Float.
    Zoom = 1,
    /// 2D vector.
    Rotate = 2,
    /// 2D vector.
    Move = 3,
    Reset = 4,
    Aim = 5,
    Fire = 6,
    Crouch = 7,
    Walk = 8,
    Sprint = 9,
    Jump = 10,
    Die = 11,
    /// 3D world point.
    WaypointPos = 12,
    ShootRope = 13,
    MeleeArm = 14,
    MeleeFoot = 15,
    Fly = 16,
    Action = 17,
    /// No value; the last slot.
    InputLast = 18,
};

/// The number of slots, InputLast included.
inline constexpr std::size_t kInputSlotCount = 19;

/// The preset that fills the slots.
enum class InputPreset {
    ThirdPerson = 0,
    RTS = 1,
    RPG = 2,
    Orbit = 3,
    FPS = 4,
    Custom = 5,
};

/// The slots EnableInputGroup switches.
enum class InputGroup {
    /// Slots 0 to 5 (Pan through Aim).
    CameraMove = 0,
    /// Slots 6 to 17 (Fire through Action).
    Character = 1,
    /// All 19 slots.
    All = 2,
    /// No slot.
    None = 3,
};

}  // namespace Game::Character
