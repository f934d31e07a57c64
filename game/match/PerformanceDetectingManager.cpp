/*
 * Checks the profile flag once at start and, while it is unset, empties the menu and starts the
 * scene loader.
 */
#include "match/PerformanceDetectingManager.h"

#include "core/BaseProfile.h"
#include "core/ISceneLoader.h"
#include "engine/base/Log.h"
#include "match/MenuPanelManager.h"

namespace Game::GlobalComponent {

void PerformanceDetectingManager::OnStart() {
    if (BaseProfile::ResolveValue<bool>("PerformanceDetected", false)) return;
    if (Game::UI::MenuPanelManager* panels = MenuPanelManager.Get()) {
        // Covers either order of the two OnStart calls: hiding deals with a first panel already on
        // screen, and the reset leaves the panel manager's later start nothing to open.
        if (engine::GameObject* first = panels->FirstOpen.Get()) first->SetActive(false);
        panels->FirstOpen.Reset();
    }
    if (auto* loader = GetComponent<Game::Core::ISceneLoader>())
        loader->Load();
    else
        engine::Log::Error(
            "PerformanceDetectingManager: no scene loader on its object; the device is not measured");
}

}  // namespace Game::GlobalComponent
