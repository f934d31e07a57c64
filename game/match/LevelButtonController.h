#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "match/LevelInfo.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game::UI {

/// One button of the level list: the level's number, its stars, and locked when not available.
class LevelButtonController : public engine::Component {
  public:
    /// Called with the level's number when the button is clicked.
    using LevelSelected = std::function<void(int level)>;

    // ---- Scene settings ----
    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Button> Button;

    /// Shows the level: its first starsCount stars when available, else not interactable; the
    /// label is the level's number.
    void Init(LevelSelected levelSelected, const LevelInfo& levelInfo, int level);
    /// The button's click: hands the level to the callback when there is one.
    void SelectLevel();

    int Level() const { return level; }
    const LevelInfo& Info() const { return levelInfo; }

    void OnCreate() override;

  private:
    LevelSelected levelSelected;
    int level = 0;
    LevelInfo levelInfo;
};

}  // namespace Game::UI
