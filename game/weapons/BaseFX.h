#pragma once
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// A visual effect with a lifetime, started and stopped by effect areas and combo buffs.
class BaseFX : public engine::Component {
  public:
    bool DebugLog = false;
    /// Seconds; 0 = until stopped.
    float EffectDuration = 5.f;
    /// A repeated start extends the lifetime instead of restarting it.
    bool StackableDuration = false;
    float activationTime = 0.f;
    bool effectIsActive = false;
    /// Game time; 0 = not scheduled.
    float timeToStop = 0.f;
    int currStacks = 0;

    bool IsActive() const { return effectIsActive; }
    /// Active until EffectDuration after now, or, when StackableDuration, EffectDuration past
    /// the stop time already set; then ActivateFX.
    virtual void StartEffect();
    /// Inactive, no stop time; then DeactivateFX.
    virtual void StopEffect();
    /// What the kind shows when the effect starts and hides when it stops.
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}
    /// Stops it once its stop time has passed (never for a 0 duration).
    void CheckAutoStop();

    void OnPhysicsStep() override;
};

}  // namespace Game::Weapons
