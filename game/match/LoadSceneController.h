#pragma once
#include "core/ISceneLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/Constants.h"

namespace Game::UI {

class AsyncSceneLoader;

/// Loads its scene Delay seconds after Load is called: through the asynchronous loader with its
/// progress bar when one is set, else at once after a short freeze, passing its menu opening
/// request on.
class LoadSceneController : public engine::Component, public Game::Core::ISceneLoader {
  public:
    // ---- Scene settings ----
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ref<AsyncSceneLoader> Loader;
    /// Seconds of game time before the load.
    float Delay = 0.f;

    /// Schedules the load and returns at once.
    void Load() override { Invoke("DelayLoad", Delay); }

    void OnCreate() override;

  private:
    void DelayLoad();
};

}  // namespace Game::UI
