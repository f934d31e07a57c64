#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Game::Character {

/// The camera kit's touch-control host, which its demo presets read through InputWrapper. The
/// game loads no layout into it, so the host holds no controls and every query answers zero or
/// false; the layouts and the touch controls themselves are the kit's and are not built.
class MobileControls : public engine::Component, public Game::Core::MadeOnFirstUse<MobileControls> {
  public:
    static constexpr const char* ClassName = "MobileControls";

    /// Instance() is the registered host; else this makes a new one on the child
    /// "MobileControls" of the camera root.
    static MobileControls& MakeInstance();

    /// A stick's or camera panel's axis under `key`; 0 without such a control.
    float GetAxis(const std::string& key) const;
    /// A button under `key` is held / began / ended; false without such a control.
    bool GetButton(const std::string& key) const;
    bool GetButtonDown(const std::string& key) const;
    bool GetButtonUp(const std::string& key) const;
    /// The pinch zoom, two-finger rotation and pan under `key`; zero without such a control.
    float GetZoom(const std::string& key) const;
    float GetRotation(const std::string& key) const;
    engine::Vector2 GetPan(const std::string& key);

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    bool isPanning = false;
};

}  // namespace Game::Character
