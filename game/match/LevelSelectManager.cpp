#include "match/LevelSelectManager.h"

#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "match/Constants.h"
#include "match/LevelButtonController.h"
#include "match/LevelsProfile.h"
#include "match/MApplication.h"
#include "match/MenuPanelManager.h"

namespace Game::UI {

namespace {
/// Carries the chosen level's load on an object of its own: the list's panel is hidden behind
/// the loading panel at once, and a hidden object's delayed calls wait until it shows again.
class PendingLevelLoad : public engine::Component {
  public:
    void OnCreate() override {
        ExposeMethod("LoadLevel", [this] { LevelSelectManager::LoadLevel(world()); });
    }
};
}  // namespace

void LevelSelectManager::OnCreate() {
    LevelInfo first = LevelsProfile::GetLevelInfo(1);
    if (!first.isAvailable) {
        first.isAvailable = true;
        LevelsProfile::SetLevelInfo(1, first);
    }
    if (LevelButtonTemplate) BuildButtons();
}

void LevelSelectManager::BuildButtons() {
    engine::Ref<LevelSelectManager> self(this);
    const int columns = Columns > 0 ? Columns : 1;
    for (int level = 1; level <= LevelsCount; ++level) {
        engine::GameObject& copy =
            world().Instantiate(*LevelButtonTemplate, engine::Vec3::Zero, engine::Identity(), &transform());
        copy.SetName("Level" + std::to_string(level));
        const int col = (level - 1) % columns, row = (level - 1) / columns;
        copy.transform().SetLocalPosition(
            {FirstCell.x + CellSize.x * float(col), FirstCell.y - CellSize.y * float(row), 0.f});
        copy.transform().SetLocalScale({1.f, 1.f, 1.f});
        auto* button = copy.GetComponent<LevelButtonController>();
        if (!button) {
            engine::Log::Error("LevelSelectManager: the level button template has no LevelButtonController");
            world().Destroy(copy);
            return;
        }
        // Held weakly: a click after the list is gone reaches nothing.
        button->Init(
            [self](int chosenLevel) {
                if (LevelSelectManager* list = self.Get()) list->SelectLevel(chosenLevel);
            },
            LevelsProfile::GetLevelInfo(level), level);
        copy.SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int level) {
    // A second tap while the first choice loads would load the game twice.
    if (chosen) return;
    chosen = true;
    if (GameManager::ShowDebugs) engine::Log::Info("Selected level = " + std::to_string(level));
    MApplication::SetCurrentLevel(level);
    if (UI::MenuPanelManager* panels = MenuPanelManager.Get(); panels && LoadingPanel)
        panels->OpenPanel(*LoadingPanel);
    world().CreateObject("PendingLevelLoad").AddComponent<PendingLevelLoad>().Invoke("LoadLevel", LoadDelay);
}

void LevelSelectManager::LoadLevel(engine::World& world) {
    world.LoadScene(Constants::SceneName(Constants::Scenes::Game));
}

}  // namespace Game::UI
