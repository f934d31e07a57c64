#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Game::Weapons {

/// The scene's explosion sound and particles.
class ExplosionSFX : public engine::Component, public Game::Core::SceneSingleton<ExplosionSFX> {
  public:
    static constexpr const char* ClassName = "ExplosionSFX";

    /// Seconds a particle copy lives.
    float CopyDestructTime = 3.f;
    /// The particle emitters among its children.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;
    /// The template last asked for.
    engine::Ref<engine::GameObject> ExplosionTemplate;

    void Emit(const engine::Vector3& pos, engine::GameObject* fxTemplate);
    /// The custom clip at the point (else the Explosion sound); a pooled copy of the template
    /// for CopyDestructTime, or without one this object's own emitters there.
    void Emit(const engine::Vector3& pos, engine::GameObject* fxTemplate, const engine::ClipRef& customSound,
              float customVolume);

    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }
};

}  // namespace Game::Weapons
