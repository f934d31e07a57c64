/*
 * Times a stackable buff and drives its optional visual alongside. Starts add stacks and move the
 * stop time, and the physics step ends the buff once that time has passed.
 */
#include "weapons/BaseBuff.h"

#include "engine/scene/Time.h"
#include "weapons/BaseFX.h"

namespace Game::Weapons {

void BaseBuff::StartEffect() {
    if (currStacks < MaxStacks) {
        // Counted first, since AddStackEffect works from currStacks.
        ++currStacks;
        AddStackEffect();
    }
    const float now = engine::Time::GameTime();
    if (!effectIsActive) activationTime = now;
    effectIsActive = true;
    // With a duration of 5, starts at 10 and 12 end at 20 when stackable, otherwise at 17.
    const float from = StackableDuration && timeToStop != 0.f ? timeToStop : now;
    timeToStop = from + EffectDuration;
    if (BaseFX* fx = VFX.Get()) fx->StartEffect();
}

void BaseBuff::StopEffect() {
    currStacks = 0;
    ClearStacksEffects();
    timeToStop = 0.f;
    effectIsActive = false;
    if (BaseFX* fx = VFX.Get()) fx->StopEffect();
}

void BaseBuff::CheckAutoStop() {
    if (!effectIsActive || EffectDuration == 0.f || timeToStop == 0.f) return;
    if (engine::Time::GameTime() >= timeToStop) StopEffect();
}

void BaseBuff::OnStart() {
    if (BaseFX* fx = VFX.Get()) {
        fx->EffectDuration = EffectDuration;
        fx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::OnPhysicsStep() {
    CheckAutoStop();
}

}  // namespace Game::Weapons
