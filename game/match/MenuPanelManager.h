#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::UI {

/// Switches panels with one open at a time. A panel is named by the object that carries its
/// animator: when that animator has a controller its bool "Open" follows the panel; a panel
/// without one is only shown and hidden. An audio source on this object, when active, clicks on
/// each switch.
class MenuPanelManager : public engine::Component {
  public:
    /// The panel opened first and the home of SwitchPanel (set in the scene); none opens nothing.
    engine::Ref<engine::GameObject> FirstOpen;

    /// Closes the open panel (FirstOpen before any open) and opens `panel`, which becomes the
    /// open one; nothing when `panel` is already open.
    void OpenPanel(engine::GameObject& panel);
    /// The menu buttons' switch: the open panel's own button returns to FirstOpen; another panel
    /// is shown with "Open" false (its animator opens it from there). Clicks in both cases.
    void SwitchPanel(engine::GameObject& panel);
    /// The open panel; null before the first open.
    engine::GameObject* GetCurrentPanel() const { return current.Get(); }

    /// The profile's soft reset (progress gone, settings and experience kept).
    void ResetSaves();
    /// The hard reset (achievements gone too).
    void HardResetSaves();
    /// Leaves the game.
    void ExitApplication();

    void OnCreate() override;
    /// Opens FirstOpen when set and no panel has been opened yet, else re-opens the current one.
    void OnStart() override;

  private:
    /// Sets the panel's "Open" when its animator is ready.
    static void SetOpen(engine::GameObject& panel, bool open);
    void Close(engine::GameObject& panel);
    void Show(engine::GameObject& panel, bool open);
    void Click();

    engine::Ref<engine::GameObject> current;
};

}  // namespace Game::UI
