#pragma once
#include <vector>

#include "character/DamageType.h"
#include "weapons/EffectGrowingArea.h"

namespace Game::Weapons {

/// A growing area that damages every entity inside it every TicPeriod seconds.
class DamageOverTimeArea : public EffectGrowingArea {
  public:
    bool DebugLog_DoTArea = false;
    float TicPeriod = 1.f;
    float DamagePerTic = 100.f;
    Character::DamageType DamageType = Character::DamageType::Instant;
    std::vector<engine::Ref<Character::HitEntity>> affectedHitEntities;
    /// Never damaged (the initiator of a projectile's area, say).
    std::vector<engine::Ref<Character::HitEntity>> ignoreHitEntities;
    float lastTicTime = 0.f;

    void Activate() override;
    using EffectGrowingArea::Activate;
    void Deactivate() override;
    void StartEffect() override {}
    using EffectArea::SetIgnorable;
    void SetIgnorable(const std::vector<Character::HitEntity*>& entities);

    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    /// Records the collider's entity unless ignored or already recorded.
    void RecordEntity(const engine::Collider& collider);
    /// Forgets the entities that are gone or have no collider inside any more.
    void ForgetEntitiesWithoutColliders();
    /// One hit on every recorded entity that is active; the dead are forgotten.
    void Tick();
};

}  // namespace Game::Weapons
