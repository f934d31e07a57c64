#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace Game::Character {

/// Owns the camera root object "GameCamera" and makes named singleton hosts below it
/// ("CameraInput", "MobileControls", ...).
class CameraInstance {
  public:
    static constexpr const char* RootName = "GameCamera";

    /// The cached root; when it is empty or destroyed, the scene object named RootName, else a
    /// new empty object of that name.
    static engine::GameObject& GetCameraRoot();

    /// The first T on the camera root or its active descendants; when there is none, a new T on a
    /// new object `name` parented under the root.
    template <class T>
    static T& CreateInstance(const std::string& name) {
        engine::GameObject& root = GetCameraRoot();
        if (T* found = root.GetComponentInChildren<T>()) return *found;
        engine::GameObject& host = root.CreateChild(name);
        return host.AddComponent<T>();
    }

  private:
    static inline engine::Ref<engine::GameObject> cameraRoot;
};

}  // namespace Game::Character
