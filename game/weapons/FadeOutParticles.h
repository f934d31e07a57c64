#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Weapons {

/// Plays its emitter when enabled, and after DelayBeforeFade thins the emission out over
/// StartedFadeProgress seconds until it stops.
class FadeOutParticles : public engine::Component {
  public:
    float DelayBeforeFade = 0.f;
    float StartedFadeProgress = 1.f;
    engine::Ref<engine::ParticleSystem> emitter;
    /// The emitter's emission rate when created, particles per second (the engine's emitters
    /// have one rate, so both ends of the range start at it).
    float minEmission = 0.f, maxEmission = 0.f;
    float delayTimer = 0.f;
    float fadeOutProgress = 0.f;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace Game::Weapons
