#pragma once
#include <cstdint>

namespace engine {

/// The clocks of the running world. All values are in seconds. Read inside a physics step,
/// DeltaTime() is the fixed step; at time scale 0 it reads 0 and no physics step runs.
class Time {
  public:
    /// Scaled time of the current frame (or the fixed step inside a physics step).
    static float DeltaTime();
    /// Unscaled time of the current frame.
    static float UnscaledDeltaTime();
    /// Length of one physics step; default 0.02.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled game time since start (advances by the fixed step inside physics steps).
    static float GameTime();
    /// Unscaled time since start; advances even at time scale 0.
    static float RealTime();
    /// Frames begun since start; the first frame is 1.
    static std::int64_t FrameCount();
    /// Scaled game time since the active scene finished loading.
    static float TimeSinceLevelLoad();
    static float TimeScale();
    /// Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    /// Longest scaled frame time counted by one frame; default 0.3333.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// True while the world runs a physics step.
    static bool InPhysicsStep();

    /// The state behind the accessors; the World advances it.
    struct State {
        float deltaTime = 0.f;
        float unscaledDeltaTime = 0.f;
        float fixedDeltaTime = 0.02f;
        double gameTime = 0.0;
        double fixedTime = 0.0;  ///< game time of the current or last physics step
        double realTime = 0.0;
        double levelLoadTime = 0.0;
        std::int64_t frameCount = 0;
        float timeScale = 1.f;
        float maximumDeltaTime = 1.f / 3.f;
        bool inPhysicsStep = false;
    };
    static State& Current();
};

}  // namespace engine
