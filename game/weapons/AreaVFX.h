#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "weapons/BaseFX.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SphereCollider;
}  // namespace engine

namespace Game::Weapons {

/// The visual of a growing area: its particle systems scale with the radius.
class AreaVFX : public BaseFX {
  public:
    bool DebugLog_AreaVFX = false;
    /// The objects whose particle systems are scaled.
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Vector3 ScaleMultiplier{1.f, 1.f, 1.f};
    /// A sphere whose radius is followed, optional.
    engine::Ref<engine::SphereCollider> SampleCollider;
    float MinRadius = 1.f, MaxRadius = 1.f, GrowPerSecond = 0.f;
    bool StartFromMin = true;
    engine::Ref<engine::ParticleSystem> ps;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float defaultRadius = 0.f, currRadius = 0.f;

    void ActivateFX() override;
    void DeactivateFX() override;
    void StopAndClearParticleSystems();
    void StopParticleSystems();
    void SetAreaRadius(float radius);

    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace Game::Weapons
