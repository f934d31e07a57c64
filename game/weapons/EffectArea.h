#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}
namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

class BaseFX;

/// A trigger volume that keeps track of what is inside it for a limited time: placed in the
/// city (a burning patch) or left behind by an area projectile.
class EffectArea : public engine::Component {
  public:
    /// Logs the affected objects' names when the effect starts.
    bool DebugLog = false;
    /// The volume; the collider on the same object when unset.
    engine::Ref<engine::Collider> TriggerCollider;
    /// Seconds active; 0 = permanent (follows the object's enabled state).
    float EffectDuration = 0.f;
    /// Only colliders on these layers count.
    std::int32_t AffectedLayers = ~std::int32_t(0);
    engine::Ref<BaseFX> VisualEffects;
    std::vector<engine::Ref<engine::Collider>> affectedColliders;
    bool effectIsActive = false;
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    float activationTime = 0.f;
    /// Who made the area; credited with its damage.
    engine::Ref<Character::HitEntity> areaInitiator;

    /// Durations below this are permanent.
    static constexpr float kPermanentDuration = 0.001f;

    bool IsActive() const { return effectIsActive; }
    virtual void Activate();
    virtual void Activate(Character::HitEntity* initiator);
    virtual void Deactivate();
    virtual void StartEffect();
    virtual void StopEffect() {}
    /// The colliders on AffectedLayers overlapping the sensor's shape, in a buffer the area keeps
    /// (valid until the next call).
    virtual std::span<engine::Collider* const> CheckTrigger(engine::Collider& sensor);
    void SetIgnorable(const std::vector<engine::Collider*>& colliders);
    /// remove: drops it; otherwise adds it unless ignored or already there.
    void UpdateAffectedColliders(engine::Collider& collider, bool remove);
    void UpdateAffectedColliders(const std::vector<engine::Collider*>& colliders, bool remove);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  protected:
    /// Room the overlaps start with; it grows to the most colliders an area ever met.
    static constexpr std::size_t kFirstOverlapRoom = 16;

    bool OnAffectedLayer(const engine::Collider& collider) const;
    bool IsIgnored(const engine::Collider& collider) const;
    /// Drops the colliders that were destroyed or left the world while inside.
    void DropVanishedColliders();

  private:
    std::vector<engine::Collider*> overlaps;
};

}  // namespace Game::Weapons
