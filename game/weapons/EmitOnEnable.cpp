/*
 * Ties a particle system to the enabled state, using the first one found among the children,
 * inactive ones included, when none is assigned.
 */
#include "weapons/EmitOnEnable.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Game::Weapons {

void EmitOnEnable::OnCreate() {
    if (!emitter.Get()) emitter = GetComponentInChildren<engine::ParticleSystem>(true);
}

void EmitOnEnable::OnEnable() {
    if (engine::ParticleSystem* system = emitter.Get()) system->Play();
}

void EmitOnEnable::OnDisable() {
    if (engine::ParticleSystem* system = emitter.Get()) system->Stop();
}

}  // namespace Game::Weapons
