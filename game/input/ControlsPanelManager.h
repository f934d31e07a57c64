#pragma once
#include <map>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "input/ControlPanel.h"
#include "input/ControlsType.h"

namespace Game::UI {

class MenuPanelManager;

/// Switches the on-screen control panel with the controlled kind. It sits on the HUD object
/// "UI/Canvas/Game/Controls" next to a MenuPanelManager, and registers every ControlPanel below
/// it (sub-panels excepted) under its kind. Exactly one panel is open from its creation on.
/// Instance() is the newest manager created and still alive; it throws
/// std::logic_error("ControlsPanelManager is not initialized") without one.
///
/// Errors: a second panel of one kind, or a kind without a panel, throw; a first-open chain
/// without a control panel logs and throws "Can't find ControlPanel component or MenuPanelManager".
class ControlsPanelManager : public engine::Component,
                             public Game::Core::SceneSingleton<ControlsPanelManager> {
  public:
    static constexpr const char* ClassName = "ControlsPanelManager";
    /// The HUD object the manager sits on.
    static constexpr const char* ObjectPath = "UI/Canvas/Game/Controls";

    /// Closes the open panel and opens the one of `type`; nothing when it is already open or
    /// gone. Throws std::out_of_range for a kind without a panel.
    void SwitchPanel(ControlsType type);
    /// SwitchPanel(type), then opens sub-panel `index` when the open panel has sub-panels.
    void SwitchSubPanel(ControlsType type, int index);
    /// Collects the panels again, then the transform of the panel of `type` (std::out_of_range
    /// for a kind without a panel).
    engine::Transform& GetControlPanel(ControlsType type);
    /// The control panel a menu panel switcher opens first, following switchers nested as first
    /// panels.
    ControlPanel& GetControlPanel(MenuPanelManager& manager);
    /// Clears and refills the kind-to-panel map from the panels below (inactive ones included).
    void SetUpPanels();

    /// The open panel; null when gone.
    ControlPanel* ActivePanel() const { return activePanel.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    MenuPanelManager& PanelManager();

    std::map<ControlsType, engine::Ref<ControlPanel>> panels;
    engine::Ref<ControlPanel> activePanel;
    engine::Ref<MenuPanelManager> panelManager;
};

}  // namespace Game::UI
