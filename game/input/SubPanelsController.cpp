/*
 * Switches between sub-panels by index. The old one is hidden and then closed before the new one
 * is shown and then opened.
 */
#include "input/SubPanelsController.h"

namespace Game::UI {

void SubPanelsController::OnOpen(int index) {
    // A negative index is no sub-panel either.
    if (index == currentPanelIndex || index < 0 || index >= int(ControlPanels.size())) return;
    // The index is a public field, so it is checked before use; with -1, for example, nothing is
    // hidden.
    if (currentPanelIndex >= 0 && currentPanelIndex < int(ControlPanels.size())) {
        engine::GameObject* shown = ControlPanels[std::size_t(currentPanelIndex)].Get();
        SetShown(shown, false);
        CheckControlPanel(shown, false);
    }
    engine::GameObject* next = ControlPanels[std::size_t(index)].Get();
    SetShown(next, true);
    CheckControlPanel(next, true);
    // Stored last because the hiding step above still needs the old index.
    currentPanelIndex = index;
}

void SubPanelsController::CheckControlPanel(engine::GameObject* panel, bool open) {
    ControlPanel* control = panel ? panel->GetComponent<ControlPanel>() : nullptr;
    if (!control) return;
    if (open) {
        control->OnOpen();
    } else {
        control->OnClose();
    }
}

}  // namespace Game::UI
