/*
 * Fades an emitter out by lowering its emission rate frame by frame. OnCreate records the full
 * rate, OnEnable restores it and restarts the timers, and OnFrame waits out the delay, then scales
 * the rate down and stops the system. Enabling the object again replays the whole course.
 */
#include "weapons/FadeOutParticles.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void FadeOutParticles::OnCreate() {
    if (!emitter.Get()) emitter = GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* system = emitter.Get()) minEmission = maxEmission = system->rateOverTime;
}

void FadeOutParticles::OnEnable() {
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    engine::ParticleSystem* system = emitter.Get();
    if (!system) return;
    // The last fade left the rate near zero, so it is put back before playing.
    system->rateOverTime = maxEmission;
    system->Play();
}

void FadeOutParticles::OnFrame() {
    engine::ParticleSystem* system = emitter.Get();
    if (!system || !system->isEmitting()) return;
    if (delayTimer > 0.f) {
        delayTimer -= engine::Time::DeltaTime();
        return;
    }
    // One rate stands for the range: its upper end scaled by the progress.
    system->rateOverTime = maxEmission * fadeOutProgress;
    // The progress is both the scale and the seconds left: from 1 with a rate of 40, the rate is
    // 30 after a quarter of a second.
    fadeOutProgress -= engine::Time::DeltaTime();
    if (fadeOutProgress <= 0.f) system->Stop();
}

}  // namespace Game::Weapons
