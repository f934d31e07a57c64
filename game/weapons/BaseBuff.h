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
    virtual void AddStackEffect() {}
    virtual void ClearStacksEffects() {}
    void CheckAutoStop();

    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace Game::Weapons
