#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A persistent first-in first-out queue of callbacks, run at most RunsPerFrame a frame in the
/// frame update, so work handed over by a callback runs later, in frame order, on the main thread.
/// The first instance survives scene loads; a later one destroys its own object.
class MainThreadExecuter
    : public engine::Component,
      public Game::Core::SceneSingleton<MainThreadExecuter, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "MainThreadExecuter";
    using Runnable = std::function<void()>;

    // TryInstance() is the live instance, or null when none has registered; never creates one.

    /// The most callbacks run in one frame; default 5; 0 or below runs none.
    std::int32_t RunsPerFrame = 5;

    /// Appends the callback; the same callback queued twice runs twice. Main thread only.
    void Run(Runnable runnable);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    std::deque<Runnable> runnables;
};
