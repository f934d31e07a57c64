#pragma once
#include <string>

#include "core/ISceneLoader.h"
#include "engine/scene/Component.h"

namespace Game::UI {

/// Loads its scene Delay seconds after Load is called. Only the plain path exists so far: no
/// loading screen and no menu opening request.
class LoadSceneController : public engine::Component, public Game::Core::ISceneLoader {
  public:
    /// The scene to load by name (scene data).
    std::string SceneToLoad = "Menu";
    /// Seconds of game time before the load (scene data).
    float Delay = 0.f;

    /// Schedules the load and returns at once; called twice, the scene loads twice.
    void Load() override { Invoke("DelayLoad", Delay); }

    void OnCreate() override;

  private:
    void DelayLoad();
};

}  // namespace Game::UI
