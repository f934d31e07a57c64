/*
 * Plays one explosion at a world point: a sound, then particles. The short Emit forwards to the
 * full one with no custom clip. The sound comes first and needs only the sound manager, so it is
 * heard even when the particles fail. The particles are a pooled copy of the given template, or
 * this object's own emitters, which OnCreate gathers, so that path shows nothing before creation.
 */
#include "weapons/ExplosionSFX.h"

#include "weapons/GunSFX.h"

#include <stdexcept>

#include "core/PointSoundManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Game::Weapons {

void ExplosionSFX::Emit(const engine::Vector3& pos, engine::GameObject* fxTemplate) {
    Emit(pos, fxTemplate, nullptr, 1.f);
}

void ExplosionSFX::Emit(const engine::Vector3& pos, engine::GameObject* fxTemplate,
                        const engine::ClipRef& customSound, float customVolume) {
    ExplosionTemplate = fxTemplate;
    if (PointSoundManager* sounds = PointSoundManager::TryInstance()) {
        if (customSound)
            sounds->PlaySoundAtPoint(pos, customSound, customVolume);
        else
            sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
    }
    // This path moves the shared scene object itself, so a later call moves it again. Emitters
    // that have since been destroyed are skipped.
    if (!fxTemplate) {
        transform().SetPosition(pos);
        for (const auto& emitter : emmiters)
            if (engine::ParticleSystem* particles = emitter.Get()) particles->Play();
        return;
    }
    PoolManager* pool = PoolManager::TryInstance();
    if (!pool) {
        engine::Log::Error("ExplosionSFX: no PoolManager for the explosion particles");
        return;
    }
    // A failure in the pool is logged and costs only the particles; the caller's explosion goes
    // on.
    try {
        // The pool brings the copy back after its time, even if this object goes first.
        engine::GameObject& copy = pool->GetFromPool(*fxTemplate, pos, engine::Identity());
        pool->ReturnToPoolWithDelay(&copy, CopyDestructTime);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ExplosionSFX: no particles for ") + fxTemplate->name() + ": " +
                           error.what());
    }
}

void ExplosionSFX::OnCreate() {
    RegisterInstance(*this);
    emmiters = GunSFX::CollectEmitters(gameObject());
}

}  // namespace Game::Weapons
