#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::UI {

class MenuPanelManager;

/// Sets the menu up before it opens: time runs again, and a pending request for the level list
/// makes the list the first panel, once.
class MenuPreSetter : public engine::Component {
  public:
    engine::Ref<Game::UI::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::GameObject> LevelsPanel;

    void OnCreate() override;
};

}  // namespace Game::UI
