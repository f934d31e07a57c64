/*
 * Moves the open state from one control panel to another. Creation fills a map from the child
 * objects, then follows the menu switcher's first-open chain to the panel that starts open. Later
 * switches look the kind up in that map, close the old panel and open the new one. activePanel
 * links these steps: it tells a switch what to close and whether there is anything to do.
 */
#include "input/ControlsPanelManager.h"

#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "input/SubPanelsController.h"
#include "match/MenuPanelManager.h"

namespace Game::UI {
namespace {

/// Asks to check `context` for the missing component and fails with the wiring error.
[[noreturn]] void FailNoControlPanel(const engine::GameObject& context) {
    engine::Log::Error("Check '" + context.name() + "' for a ControlPanel or MenuPanelManager component");
    throw std::logic_error("Can't find ControlPanel component or MenuPanelManager");
}

std::out_of_range NoPanel(ControlsType type) {
    return std::out_of_range(std::string("No control panel for ControlsType ") + ToString(type));
}

}  // namespace

void ControlsPanelManager::OnCreate() {
    // Registering first makes the manager reachable through Instance() while the first panel's
    // OnOpen runs.
    RegisterInstance(*this);
    SetUpPanels();
    activePanel = &GetControlPanel(PanelManager());
    activePanel->OnOpen();
}

void ControlsPanelManager::OnDestroy() {
    UnregisterInstance(*this);
}

MenuPanelManager& ControlsPanelManager::PanelManager() {
    // Looked up on first need, and again whenever the reference has become empty.
    if (!panelManager) panelManager = GetComponent<MenuPanelManager>();
    if (!panelManager) FailNoControlPanel(gameObject());
    return *panelManager;
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (ControlPanel* panel : gameObject().GetComponentsInChildren<ControlPanel>(true)) {
        // Sub-panels are ControlPanels too, so the search returns them; without this skip they
        // would claim a kind of their own or collide with a full panel.
        if (dynamic_cast<SubPanel*>(panel)) continue;
        if (!panels.emplace(panel->GetPanelType(), panel).second) {
            throw std::logic_error(std::string("A control panel for ControlsType ") +
                                   ToString(panel->GetPanelType()) + " is already registered");
        }
    }
}

ControlPanel& ControlsPanelManager::GetControlPanel(MenuPanelManager& manager) {
    MenuPanelManager* m = &manager;
    std::set<MenuPanelManager*> seen;
    // insert reports false for a switcher already visited, so a ring A, B, A ends when A comes up
    // again instead of looping forever.
    while (seen.insert(m).second) {
        engine::GameObject* first = m->FirstOpen.Get();
        if (!first) break;
        // An object carrying both a panel and a nested switcher counts as the panel.
        if (auto* panel = first->GetComponent<ControlPanel>()) return *panel;
        auto* nested = first->GetComponent<MenuPanelManager>();
        if (!nested) FailNoControlPanel(*first);
        m = nested;
    }
    // No first panel, or switchers that name each other in a ring: no panel at the end either.
    FailNoControlPanel(m->gameObject());
}

engine::Transform& ControlsPanelManager::GetControlPanel(ControlsType type) {
    // Refilling here finds panels added since creation, while SwitchPanel relies on the map as
    // last built.
    SetUpPanels();
    auto it = panels.find(type);
    if (it == panels.end() || !it->second) throw NoPanel(type);
    return it->second->transform();
}

void ControlsPanelManager::SwitchPanel(ControlsType type) {
    auto it = panels.find(type);
    if (it == panels.end()) throw NoPanel(type);
    ControlPanel* p = it->second.Get();
    // This test stands before OnClose so that a target that is gone does not leave the screen with
    // its current panel closed and nothing opened.
    if (!p || p == activePanel.Get()) return;
    if (ControlPanel* open = activePanel.Get()) open->OnClose();
    if (engine::GameObject* animator = p->GetPanelAnimator()) PanelManager().OpenPanel(*animator);
    p->OnOpen();
    // Assigned last, so ActivePanel() still names the previous panel during both OnClose and
    // OnOpen.
    activePanel = p;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType type, int index) {
    SwitchPanel(type);
    // Reached even when SwitchPanel found the panel already open, which is how the sub-panel of an
    // open panel changes.
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.Get())) controller->OnOpen(index);
}

}  // namespace Game::UI
