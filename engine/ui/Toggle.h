#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

/// An on/off switch of the interface: a click flips it while it is interactable, and every change
/// of its state raises onValueChanged with the new state.
class Toggle : public Component, public IPointerClickHandler {
  public:
    /// The toggle's own switch; default on.
    bool interactable = true;
    /// Raised with the new state whenever it changes.
    Event<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; raises onValueChanged when it changed.
    void SetIsOn(bool on);
    /// Sets the state without raising onValueChanged (for code that mirrors a stored value).
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    /// Interactable itself and under no group that forbids interaction.
    bool IsInteractable() const;
    void OnPointerClick(PointerEventData& eventData) override;

  private:
    bool isOn_ = true;
};

}  // namespace engine
