#include "match/MenuPanelManager.h"

namespace Game::UI {

void MenuPanelManager::OpenPanel(engine::GameObject& panel) {
    if (current.Get() == &panel) return;
    // Before the switcher's start the first panel is the one the scene shows.
    engine::GameObject* open = current ? current.Get() : FirstOpen.Get();
    if (open && open != &panel) open->SetActive(false);
    panel.SetActive(true);
    current = &panel;
}

void MenuPanelManager::OnStart() {
    if (engine::GameObject* open = current.Get()) {
        open->SetActive(true);
    } else if (engine::GameObject* first = FirstOpen.Get()) {
        OpenPanel(*first);
    }
}

}  // namespace Game::UI
