#pragma once
#include <functional>

/// A low-rate timer: runs its callback once per period, stepped by its owner (as a rule from the
/// owner's physics step). Overshoot is carried into the next interval, so runs stay on the grid of
/// due moments; at most one run happens per step.
class SlowUpdateProc {
  public:
    using SlowUpdateDelegate = std::function<void()>;

    /// period in seconds; the first step runs the callback at once.
    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    /// One step: runs the callback when due, then counts down by the engine's current step time.
    void ProceedOnFixedUpdate();
    /// Period minus countdown: inside the callback, the time since the previous due moment.
    float DeltaTime() const { return updateTime - updateCurrentTime; }
    /// The period; a new value applies when the countdown is next refilled.
    float UpdateTime() const { return updateTime; }
    void SetUpdateTime(float seconds) { updateTime = seconds; }

  private:
    SlowUpdateDelegate slowUpdate;
    float updateTime;
    float updateCurrentTime = 0.f;
};
