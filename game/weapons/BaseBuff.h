#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons {

class BaseFX;

/// A timed, stackable buff with an optional visual effect.
class BaseBuff : public engine::Component {
  public:
    bool DebugLog = false;
    int MaxStacks = 1;
    /// Seconds; 0 = until stopped.
    float EffectDuration = 5.f;
    /// A repeated start extends the lifetime instead of restarting it.
    bool StackableDuration = false;
    engine::Ref<BaseFX> VFX;
    float activationTime = 0.f;
    bool effectIsActive = false;
    /// Game time; 0 = not scheduled.
    float timeToStop = 0.f;
    int currStacks = 0;

    bool IsActive() const { return effectIsActive; }
    /// A stack (up to MaxStacks), active, the stop time moved on, the visual started.
    virtual void StartEffect();
    /// No stacks, their bonus taken back, inactive, the visual stopped.
    virtual void StopEffect();
    /// Applies the bonus of currStacks stacks.
    virtual void AddStackEffect() {}
    /// Takes the whole bonus back.
    virtual void ClearStacksEffects() {}
    /// Stops an active buff whose stop time has passed (never one of 0 duration).
    void CheckAutoStop();

    /// The visual takes the buff's duration and stacking.
    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace Game::Weapons
