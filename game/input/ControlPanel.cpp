/*
 * Remembers the panel's own object from the first GetPanelAnimator call on.
 */
#include "input/ControlPanel.h"

namespace Game::UI {

engine::GameObject* ControlPanel::GetPanelAnimator() {
    if (!panelAnimator) panelAnimator = &gameObject();
    return panelAnimator.Get();
}

}  // namespace Game::UI
