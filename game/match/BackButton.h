#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace Game::UI {

/// A sub-panel's way back. All back buttons are switched off together while a quest-complete
/// panel or a training step must not be left.
class BackButton : public engine::Component {
  public:
    static inline bool BackButtonsActive = true;

    /// Switches every back button on or off.
    static void ChangeBackButtonsStatus(bool active) { BackButtonsActive = active; }

    void OnCreate() override;
    /// The button follows the switch.
    void OnFrame() override;

  private:
    engine::Ref<engine::Button> button;
};

}  // namespace Game::UI
