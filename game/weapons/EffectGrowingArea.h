#pragma once
#include "weapons/EffectArea.h"

namespace engine {
class SphereCollider;
}

namespace Game::Weapons {

/// An effect area whose sphere grows at a fixed rate between two radii.
class EffectGrowingArea : public EffectArea {
  public:
    bool DebugLog_EGArea = false;
    float MinRadius = 1.f, MaxRadius = 1.f, GrowPerSecond = 0.f;
    bool StartFromMin = true;
    float defaultRadius = 0.f, currRadius = 0.f;
    engine::Ref<engine::SphereCollider> sphereTriggerCollider;

    void Activate() override;
    using EffectArea::Activate;
    void SetAreaRadius(float radius);
    void AutoChangeSize();

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace Game::Weapons
