#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "input/ControlsType.h"

namespace Game::UI {

/// Switches a control component on or off; nothing for a missing one.
inline void SetControlEnabled(engine::Component* control, bool on) {
    if (control) control->SetEnabled(on);
}
/// Shows or hides an object; nothing for a missing one.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Base of every on-screen control panel: the layout of controls for one controlled kind. The
/// panel switcher opens one panel at a time; a panel enables its own controls when it opens and
/// disables them when it closes, so only the open panel's controls publish their axes.
class ControlPanel : public engine::Component {
  public:
    /// The kind this panel serves (set in the scene); default None.
    Game::UI::ControlsType ControlsType = Game::UI::ControlsType::None;

    Game::UI::ControlsType GetPanelType() const { return ControlsType; }
    /// The object that carries the panel's animator: the panel's own object, found on first use.
    engine::GameObject* GetPanelAnimator();

    /// The panel was opened; nothing in the base.
    virtual void OnOpen() {}
    /// The panel was closed; nothing in the base.
    virtual void OnClose() {}

  private:
    engine::Ref<engine::GameObject> panelAnimator;
};

/// A panel that lives inside another panel's layout: the panel switcher does not register it
/// under its kind. Opening and closing it do nothing.
class SubPanel : public ControlPanel {};

}  // namespace Game::UI
