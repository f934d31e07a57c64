/*
 * Plays and stops a list of particle systems together, skipping references that are empty.
 */
#include "weapons/TriggerableVFX.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"

namespace Game::Weapons {

void TriggerableVFX::StartVFX() {
    if (ShowDebug && GameManager::ShowDebugs) engine::Log::Debug("We are starting..");
    for (const auto& ref : ParticleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->Play();
}

void TriggerableVFX::StopVFX() {
    if (ShowDebug && GameManager::ShowDebugs) engine::Log::Debug("Stop this shit!");
    for (const auto& ref : ParticleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->Stop();
}

void TriggerableVFX::OnStart() {
    // Stopping comes before the trigger is hooked up, so effects started from within
    // SetTriggerEvent are not cut off again.
    StopVFX();
    SetTriggerEvent();
}

void TriggerableVFX::OnDestroy() {
    StopVFX();
    UnsetTriggerEvent();
}

}  // namespace Game::Weapons
