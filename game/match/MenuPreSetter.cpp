/*
 * Takes the menu request out of MApplication and turns it into a different FirstOpen for the panel
 * manager.
 */
#include "match/MenuPreSetter.h"

#include "engine/scene/Time.h"
#include "match/MApplication.h"
#include "match/MenuPanelManager.h"

namespace Game::UI {

void MenuPreSetter::OnCreate() {
    engine::Time::SetTimeScale(1.f);
    if (MApplication::MenuState() != Constants::MenuState::Levels) return;
    // Must come before the panel manager's OnStart, which opens whatever FirstOpen holds by then.
    if (UI::MenuPanelManager* panels = MenuPanelManager.Get()) panels->FirstOpen = LevelsPanel;
    MApplication::SetMenuState(Constants::MenuState::None);
}

}  // namespace Game::UI
