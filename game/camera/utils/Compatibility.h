#pragma once
#include "camera/utils/Debug.h"

namespace Game::Character::Utils {

/// The object utilities of Debug under the names the desktop code uses, and the pointer state
/// of desktop builds.
class Compatibility {
  public:
    static void SetVisible(engine::GameObject* obj, bool status, bool includeInactive) {
        Debug::SetVisible(obj, status, includeInactive);
    }
    static bool IsActive(const engine::GameObject* obj) { return Debug::IsActive(obj); }
    static void SetActive(engine::GameObject* obj, bool status) { Debug::SetActive(obj, status); }
    static void SetActiveRecursively(engine::GameObject* obj, bool status) {
        Debug::SetActiveRecursively(obj, status);
    }
    static void EnableCollider(engine::GameObject* obj, bool status) { Debug::EnableCollider(obj, status); }
    static void Destroy(engine::GameObject* obj, bool allowDestroyingAssets = false) {
        Debug::Destroy(obj, allowDestroyingAssets);
    }

    /// Shows or hides the pointer; default shown.
    static void SetCursorVisible(bool status) { cursorVisible = status; }
    static bool IsCursorVisible() { return cursorVisible; }
    /// True locks the pointer; false confines it to the window.
    static void LockCursor(bool status) { cursorLocked = status; }
    /// True while locked; default false.
    static bool IsCursorLocked() { return cursorLocked; }

  private:
    static inline bool cursorVisible = true;
    static inline bool cursorLocked = false;
};

}  // namespace Game::Character::Utils
