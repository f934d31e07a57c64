#pragma once
#include "core/ISceneLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/Constants.h"

namespace Game::UI {

class AsyncSceneLoader;

/// Loads its scene Delay seconds after Load is called: through the asynchronous loader with its
/// progress bar when one is set, else at once after a short freeze, passing its menu opening
/// request on. One load per controller: a second Load while the first is pending (a double tap)
/// changes nothing, since the scene is on its way out anyway.
class LoadSceneController : public engine::Component, public Game::Core::ISceneLoader {
  public:
    /// How long the load without a loader holds the whole game (milliseconds).
    static constexpr int FreezeMilliseconds = 500;

    // ---- Scene settings ----
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ref<AsyncSceneLoader> Loader;
    /// Seconds of game time before the load.
    float Delay = 0.f;

    /// Schedules the load and returns at once; nothing when a load was already asked for.
    void Load() override;
    /// A load was asked for (scheduled or done).
    bool LoadRequested() const { return requested; }

    void OnCreate() override;

  private:
    void DelayLoad();

    bool requested = false;
};

}  // namespace Game::UI
