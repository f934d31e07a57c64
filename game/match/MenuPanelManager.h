#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::UI {

/// Switches panels with one open at a time. Only what the control panels use exists so far: the
/// first panel, opening a panel and the start rule. A panel is named by the object that carries
/// its animator; until animation exists the "Open" parameter is not set and a panel is opened by
/// showing its object and closed by hiding it.
class MenuPanelManager : public engine::Component {
  public:
    /// The panel opened first (set in the scene); none opens nothing at start.
    engine::Ref<engine::GameObject> FirstOpen;

    /// Hides the open panel (FirstOpen before any open) and shows `panel`, which becomes the open
    /// one; nothing when `panel` is already open.
    void OpenPanel(engine::GameObject& panel);
    /// The open panel; null before the first open.
    engine::GameObject* GetCurrentPanel() const { return current.Get(); }

    /// Opens FirstOpen when set and no panel has been opened yet, else re-opens the current one.
    void OnStart() override;

  private:
    engine::Ref<engine::GameObject> current;
};

}  // namespace Game::UI
