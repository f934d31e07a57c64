#pragma once

namespace Game::Core {

/// A scene loader placed in a scene: Load schedules its own scene to load and returns at once.
class ISceneLoader {
  public:
    virtual ~ISceneLoader() = default;
    virtual void Load() = 0;
};

}  // namespace Game::Core
