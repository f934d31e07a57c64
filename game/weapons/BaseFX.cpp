/*
 * Gives a visual effect its lifetime and leaves the showing and hiding to the ActivateFX and
 * DeactivateFX overrides. The physics step stops it when its time is up.
 */
#include "weapons/BaseFX.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void BaseFX::StartEffect() {
    const float now = engine::Time::GameTime();
    effectIsActive = true;
    activationTime = now;
    ++currStacks;
    // A lapsed or non-stacking effect counts from now; otherwise the duration is added to the stop
    // time already set.
    if (timeToStop == 0.f || !StackableDuration) timeToStop = now;
    timeToStop += EffectDuration;
    if (DebugLog) engine::Log::Info("BaseFX " + gameObject().name() + " started");
    ActivateFX();
}

void BaseFX::StopEffect() {
    effectIsActive = false;
    timeToStop = 0.f;
    currStacks = 0;
    DeactivateFX();
}

void BaseFX::CheckAutoStop() {
    if (EffectDuration != 0.f && timeToStop != 0.f && engine::Time::GameTime() >= timeToStop) StopEffect();
}

void BaseFX::OnPhysicsStep() {
    if (effectIsActive) CheckAutoStop();
}

}  // namespace Game::Weapons
