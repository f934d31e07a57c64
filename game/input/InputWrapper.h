#pragma once
#include <string>

#include "engine/base/Math.h"

namespace Game::Character {

/// Where the camera kit's presets read named input: with Mobile set, the kit's touch-control
/// host; otherwise the desktop input (named axes and buttons of the current engine Input).
class InputWrapper {
  public:
    /// Follows InputManager::MobileInput from the first GameUpdate on; default off.
    static inline bool Mobile = false;

    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    /// The named button was released this frame.
    static bool GetButtonUp(const std::string& name);
    /// The touch host's answer; 0 (the zero vector) on the desktop.
    static float GetZoom(const std::string& name);
    static float GetRotation(const std::string& name);
    static engine::Vector2 GetPan(const std::string& name);
};

}  // namespace Game::Character
