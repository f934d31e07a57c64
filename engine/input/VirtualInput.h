#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/base/CurrentInstance.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"

namespace engine {

/// The registry of named virtual axes and buttons: on-screen controls register and write them,
/// gameplay reads them by name. A name holds at most one axis and one button; a second
/// registration of a held name is refused with a logged error naming it, and the first stays.
/// The newest live registry is the current one. Main thread only.
class VirtualInput : public CurrentInstance<VirtualInput> {
  public:
    /// The current registry; throws std::logic_error("VirtualInput is not initialized") when none.
    static VirtualInput& Current() { return CurrentOrThrow("VirtualInput"); }

    // ---- Axes ----
    /// Registers `axis` under its name; false (with the logged error
    /// `A virtual axis named "<name>" is already registered`) when the name is taken.
    bool RegisterAxis(const std::shared_ptr<VirtualAxis>& axis);
    /// Makes an axis and registers it. The caller gets the axis even when the name was taken:
    /// then it is not registered and its writes reach nobody.
    std::shared_ptr<VirtualAxis> RegisterAxis(const std::string& name);
    /// Removes whatever axis holds the name; nothing happens for a free name.
    void UnregisterAxis(const std::string& name);
    bool AxisExists(const std::string& name) const { return axes_.count(name) != 0; }
    /// The registered axis, or null.
    std::shared_ptr<VirtualAxis> FindAxis(const std::string& name) const;
    /// The value of the registered axis; 0 for a free name.
    float GetAxis(const std::string& name) const;
    /// Sets the registered axis; a free name is registered first.
    void SetAxis(const std::string& name, float value);

    // ---- Buttons ----
    /// As RegisterAxis, with the error `A virtual button named "<name>" is already registered`.
    bool RegisterButton(const std::shared_ptr<VirtualButton>& button);
    void UnregisterButton(const std::string& name);
    bool ButtonExists(const std::string& name) const { return buttons_.count(name) != 0; }
    /// The registered button, made unpressed when the name is free.
    VirtualButton& Button(const std::string& name);
    /// Press and release by name (a free name gets a button first).
    void PressButton(const std::string& name) { Button(name).Pressed(); }
    void ReleaseButton(const std::string& name) { Button(name).Released(); }
    /// Held now; asking for a free name makes the button, unpressed.
    bool GetButton(const std::string& name) { return Button(name).GetButton(); }
    /// Pressed in the current frame.
    bool GetButtonDown(const std::string& name) { return Button(name).GetButtonDown(); }
    /// Released in the current frame.
    bool GetButtonUp(const std::string& name) { return Button(name).GetButtonUp(); }

  private:
    std::map<std::string, std::shared_ptr<VirtualAxis>> axes_;
    std::map<std::string, std::shared_ptr<VirtualButton>> buttons_;
};

}  // namespace engine
