/*
 * Shows one panel at a time by hiding the old one before showing the new, with current recording
 * which is open. While current is empty, FirstOpen stands in for it. OpenPanel and SwitchPanel
 * share Close, Show and Click, and differ in the "Open" value they pass and in what they do when
 * the panel is already open.
 */
#include "match/MenuPanelManager.h"

#include "core/BaseProfile.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Platform.h"

namespace Game::UI {

void MenuPanelManager::OnCreate() {
    ExposeMethod("ResetSaves", [this] { ResetSaves(); });
    ExposeMethod("HardResetSaves", [this] { HardResetSaves(); });
    ExposeMethod("ExitApplication", [this] { ExitApplication(); });
}

void MenuPanelManager::SetOpen(engine::GameObject& panel, bool open) {
    auto* animator = panel.GetComponent<engine::Animator>();
    if (animator && animator->isInitialized()) animator->SetBool("Open", open);
}

void MenuPanelManager::Close(engine::GameObject& panel) {
    SetOpen(panel, false);
    panel.SetActive(false);
}

void MenuPanelManager::Show(engine::GameObject& panel, bool open) {
    panel.SetActive(true);
    SetOpen(panel, open);
    current = &panel;
}

void MenuPanelManager::Click() {
    auto* source = GetComponent<engine::AudioSource>();
    if (source && source->isActiveAndEnabled()) source->Play();
}

void MenuPanelManager::OpenPanel(engine::GameObject& panel) {
    // Compares with current alone, so the first opening of FirstOpen still goes through: it is
    // shown, gets "Open" true and becomes current.
    if (current.Get() == &panel) return;
    // Before the switcher's start the first panel is the one the scene shows.
    engine::GameObject* open = current ? current.Get() : FirstOpen.Get();
    // The two are equal here only when current is empty and the panel is FirstOpen, which need not
    // be hidden just to be shown again.
    if (open && open != &panel) Close(*open);
    Show(panel, true);
    Click();
}

void MenuPanelManager::SwitchPanel(engine::GameObject& panel) {
    engine::GameObject* open = current ? current.Get() : FirstOpen.Get();
    if (open == &panel) {
        Close(panel);
        // When the panel is FirstOpen itself, it is closed and at once shown again with "Open"
        // false, so the home panel stays on screen.
        if (engine::GameObject* home = FirstOpen.Get()) Show(*home, false);
    } else {
        if (open) Close(*open);
        Show(panel, false);
    }
    Click();
}

void MenuPanelManager::OnStart() {
    // A panel opened before the start wins over FirstOpen; it is only activated, with no click and
    // no change to "Open".
    if (engine::GameObject* open = current.Get()) {
        open->SetActive(true);
    } else if (engine::GameObject* first = FirstOpen.Get()) {
        OpenPanel(*first);
    }
}

void MenuPanelManager::ResetSaves() {
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
}

void MenuPanelManager::HardResetSaves() {
    BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv();
}

void MenuPanelManager::ExitApplication() {
    // The host's "Exit" advertisement comes first once the host bridge exists.
    engine::Platform::Quit();
}

}  // namespace Game::UI
