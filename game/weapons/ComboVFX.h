#pragma once
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "weapons/BaseFX.h"

namespace Game::Weapons {

/// A timed visual made of particle systems, played while it is active.
class BaseParticlesVFX : public BaseFX {
  public:
    bool DebugLog_BaseParticlesVFX = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleEffects;

    /// Plays every system.
    void ActivateFX() override;
    /// Stops every system; live particles run out.
    void DeactivateFX() override;
};

/// Particles plus one-shot systems that each throw one particle per start.
class BaseComboVFX : public BaseParticlesVFX {
  public:
    bool DebugLog_BaseComboVFX = false;
    std::vector<engine::Ref<engine::ParticleSystem>> OneshotParticles;

    void ActivateFX() override;
};

/// A combo visual with trails: line renderers shown while it is active.
class TrailedComboVFX : public BaseComboVFX {
  public:
    bool DebugLog_TrailedComboVFX = false;
    std::vector<engine::Ref<engine::LineRenderer>> Trails;

    void ActivateFX() override;
    void DeactivateFX() override;

  private:
    void ShowTrails(bool show) const;
};

/// A timed visual made of objects shown while it is active.
class BaseObjectsVFX : public BaseFX {
  public:
    bool DebugLog_BaseObjectsVFX = false;
    std::vector<engine::Ref<engine::GameObject>> Objects;

    void ActivateFX() override;
    void DeactivateFX() override;

  private:
    void ShowObjects(bool show) const;
};

}  // namespace Game::Weapons
