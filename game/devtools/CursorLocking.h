#pragma once

namespace Game::Character {

/// The desktop pointer lock of the camera kit's demo tools. Only the lock flag exists so far:
/// the component that locks and unlocks the pointer from its keys is a demo tool nothing in the
/// game places.
class CursorLocking {
  public:
    /// True while the pointer is locked; false while no such component has run (every game scene).
    static inline bool IsLocked = false;
};

}  // namespace Game::Character
