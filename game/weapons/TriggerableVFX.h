#pragma once
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons {

/// A list of particle systems started and stopped together by some game event. The base stops
/// them at start and when destroyed; a kind says which events start and stop them by
/// overriding the start handler and SetTriggerEvent / UnsetTriggerEvent.
class TriggerableVFX : public engine::Component {
  public:
    /// With the global debug switch, logs each start and stop.
    bool ShowDebug = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;

    /// Plays every system.
    void StartVFX();
    /// Stops every system.
    void StopVFX();

    /// StopVFX, then SetTriggerEvent.
    void OnStart() override;
    /// StopVFX, then UnsetTriggerEvent.
    void OnDestroy() override;

  protected:
    virtual void SetTriggerEvent() {}
    virtual void UnsetTriggerEvent() {}
};

}  // namespace Game::Weapons
