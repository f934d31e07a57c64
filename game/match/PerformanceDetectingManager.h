#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::UI {
class MenuPanelManager;
}

namespace Game::GlobalComponent {

/// The menu's side of the first-run benchmark: until the profile says the device was measured
/// ("PerformanceDetected"), the menu opens no panel and the loader on this object takes the
/// player to the benchmark scene.
class PerformanceDetectingManager : public engine::Component {
  public:
    /// The menu's panel switcher (scene data).
    engine::Ref<Game::UI::MenuPanelManager> MenuPanelManager;

    void OnStart() override;
};

}  // namespace Game::GlobalComponent
