#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Game::UI {

/// Clicks the interface button on its object in the frame in which the named button goes down,
/// so a named button (a key, a test tool, a training step) can work an interface button.
class InputButton : public engine::Component {
  public:
    std::string InputButtonName;

    void OnFrame() override;

  private:
    engine::Ref<engine::Button> button;
};

}  // namespace Game::UI
