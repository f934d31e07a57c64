#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "input/ControlPanel.h"

namespace Game::UI {

/// A panel made of alternative sub-panels, one shown at a time (the Character panel: 0 on foot,
/// 1 flying). Opening or closing the panel itself leaves the sub-panels as they are.
class SubPanelsController : public ControlPanel {
  public:
    /// The sub-panel objects, in index order.
    std::vector<engine::Ref<engine::GameObject>> ControlPanels;
    /// The shown sub-panel; starts at 0.
    int currentPanelIndex = 0;

    void OnOpen() override {}
    /// Nothing.
    void OnOpen(Game::UI::ControlsType) {}
    /// Hides and closes the shown sub-panel, shows and opens sub-panel `index`; nothing when it is
    /// already shown or there is no such sub-panel.
    void OnOpen(int index);

    /// Opens (or closes) the ControlPanel on `panel`, when it has one.
    static void CheckControlPanel(engine::GameObject* panel, bool open);
};

}  // namespace Game::UI
