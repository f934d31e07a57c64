#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace Game::Character::Utils {

/// Object utilities of the camera package; every operation ignores an absent object (nullptr).
class Debug {
  public:
    /// When condition is false, logs the error "Assert! " + message. A debugger pause has no
    /// counterpart here, so the game goes on.
    static void Assert(bool condition, const std::string& message);
    /// Logs the text with "{0}", "{1}", ... replaced by args.
    static void Log(std::string_view format, std::initializer_list<std::string_view> args = {});
    /// The mean of the bounds centres of the mesh renderers in obj and its active children;
    /// obj's position without any; the zero vector for no object.
    static engine::Vector3 GetCentroid(const engine::GameObject* obj);
    /// Enables or disables every renderer in obj and its children (inactive ones on request).
    static void SetVisible(engine::GameObject* obj, bool status, bool includeInactive);
    /// Does nothing: the log has no clearable console.
    static void ClearLog() {}
    /// obj exists and is itself active.
    static bool IsActive(const engine::GameObject* obj);
    static void SetActive(engine::GameObject* obj, bool status);
    /// Children first, depth first, then obj.
    static void SetActiveRecursively(engine::GameObject* obj, bool status);
    /// Enables or disables every collider in obj and its children, inactive ones included.
    static void EnableCollider(engine::GameObject* obj, bool status);
    /// Destroys obj at the end of the frame (there is no editor mode, so allowDestroyingAssets
    /// changes nothing).
    static void Destroy(engine::GameObject* obj, bool allowDestroyingAssets = false);
};

}  // namespace Game::Character::Utils
