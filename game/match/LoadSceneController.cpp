/*
 * Turns a Load call into a scene change in two steps: Load marks the request and schedules
 * DelayLoad, which then picks the loader or the direct path.
 */
#include "match/LoadSceneController.h"

#include "engine/base/Platform.h"
#include "engine/scene/World.h"
#include "match/AsyncSceneLoader.h"
#include "match/MApplication.h"

namespace Game::UI {

void LoadSceneController::OnCreate() {
    ExposeMethod("Load", [this] { Load(); });
    // Load schedules this method by name, so the two strings must stay the same.
    ExposeMethod("DelayLoad", [this] { DelayLoad(); });
}

void LoadSceneController::Load() {
    if (requested) return;
    requested = true;
    Invoke("DelayLoad", Delay);
}

void LoadSceneController::DelayLoad() {
    const std::string scene = Constants::SceneName(SceneToLoad);
    if (AsyncSceneLoader* loader = Loader.Get()) {
        // The menu opening request stays behind on this path.
        loader->LoadScene(scene);
        return;
    }
    engine::Platform::Freeze(FreezeMilliseconds);
    // None leaves an already stored request as it is. Any other value is stored before the scene
    // change, so that MenuPreSetter finds it when the menu is created.
    if (MenuState != Constants::MenuState::None) MApplication::SetMenuState(MenuState);
    world().LoadScene(scene);
}

}  // namespace Game::UI
