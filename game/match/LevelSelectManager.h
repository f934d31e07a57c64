#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace Game::UI {

class MenuPanelManager;

/// The level list: one button per level from the template, level 1 always open; choosing a level
/// stores it, shows the loading panel and loads "Game" half a second later.
class LevelSelectManager : public engine::Component {
  public:
    /// Seconds between the choice and the load.
    static constexpr float LoadDelay = 0.5f;

    // ---- Scene settings ----
    engine::Ref<Game::UI::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::GameObject> LoadingPanel;
    /// Template whose root carries a LevelButtonController.
    engine::Ref<engine::GameObject> LevelButtonTemplate;
    int LevelsCount = 0;
    /// Where the buttons go, in this object's space: row by row from the top left, Columns a row,
    /// CellSize apart, the first centred on FirstCell.
    int Columns = 3;
    engine::Vector2 CellSize{200.f, 200.f};
    engine::Vector2 FirstCell{0.f, 0.f};

    void SelectLevel(int level);
    /// Loads "Game" in `world` at once; the chosen level's delayed load ends here.
    static void LoadLevel(engine::World& world);

    void OnCreate() override;

  private:
    void BuildButtons();
    bool chosen = false;
};

}  // namespace Game::UI
