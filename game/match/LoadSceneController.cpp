#include "match/LoadSceneController.h"

#include "engine/scene/World.h"

namespace Game::UI {

void LoadSceneController::OnCreate() {
    ExposeMethod("Load", [this] { Load(); });
    ExposeMethod("DelayLoad", [this] { DelayLoad(); });
}

void LoadSceneController::DelayLoad() {
    world().LoadScene(Constants::SceneName(SceneToLoad));
}

}  // namespace Game::UI
