#pragma once
#include <cstdint>
#include <vector>

#include "character/DamageType.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "weapons/Effect.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine
namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

enum class ExplodableTypes {
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5
};

/// Push factors per kind of victim.
struct ForceMultipliers {
    float none = 1.5f, car = 2.f, motorcycle = 1.5f, human = 5.f, ragdoll = 5.f, PDO = 1.5f,
          hevyVehicle = 0.3f;
};

/// The game's one area damage: it damages every damageable thing in range once with a linear
/// falloff, knocks humans over into ragdolls, and pushes props, ragdolls and vehicles. A pooled
/// explosion does all its work inside Init and goes back to its pool there.
class Explosion : public Effect {
  public:
    /// Bodies lighter than this are not pushed.
    static constexpr float MinMassToBeExploded = 4.5f;

    /// Layers searched for victims.
    std::int32_t AffectedLayerMask = ~std::int32_t(0);
    /// Layers whose geometry shields a victim.
    std::int32_t ExplosionBlockerLayerMask = 0;
    /// Particle template played by the explosion effects.
    engine::Ref<engine::GameObject> ExplosionFxTemplate;
    float ExplosionRange = 10.f;
    /// Damage at the centre.
    float MaxDamage = 100.f;
    Character::DamageType DamageType = Character::DamageType::Explosion;
    float MinDamageToReplaceHumanOnRagdoll = 10.f;
    /// Victims are also knocked over or pushed.
    bool ChangeHumanOnRagdoll = false;
    /// Push at the centre.
    float MaxForce = 1000.f;
    Weapons::ForceMultipliers ForceMultipliers;
    /// Who caused it; credited with the damage.
    engine::Ref<Character::HitEntity> explosionInitiator;
    engine::Vector3 currentTargetPos{0.f}, currentDirection{0.f};
    float currentMaxDamage = 0.f, currentForce = 0.f, currentDistance = 0.f, currentDamage = 0.f;
    std::vector<int> oldLayersList;
    /// Entities already damaged by this explosion.
    std::vector<engine::Ref<Character::HitEntity>> explodedEntities;

    /// With the instance's own damage, range and force.
    void Init(Character::HitEntity* initiator, const std::vector<engine::GameObject*>& ignored);
    /// With the caller's damage and range and the instance's own force. The caller's values
    /// serve this blast only: a pooled explosion goes back to its pool with its own settings,
    /// so the next caller of the plain Init never inherits an earlier caller's damage.
    void Init(Character::HitEntity* initiator, float maxDamage, float explosionRange,
              const std::vector<engine::GameObject*>& ignored);
    /// With the caller's force too.
    void Init(Character::HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              const std::vector<engine::GameObject*>& ignored);
    /// Damages, knocks over and pushes everything in range with the current values.
    void ExplosionProcess(const std::vector<engine::GameObject*>& ignored);

  private:
    /// The whole blast: effect, processing, then back to the pool with the instance's own values.
    void Detonate(Character::HitEntity* initiator, float maxDamage, float explosionRange,
                  float explosionForce, const std::vector<engine::GameObject*>& ignored);
    void ProcessCollider(engine::Collider& collider);
    /// Target point, direction, distance, force and damage of one collider.
    void MeasureVictim(const engine::Collider& collider);
    bool IsBlocked(const engine::Collider& collider) const;
    void HitEntityVictim(Character::HitEntity& entity, const engine::Collider& collider);
    void KnockOver(Character::HitEntity& entity);
    void PushBody(engine::Rigidbody* body, float multiplier);
    void PushVehicle(Character::HitEntity& vehicleStatus);

    /// Colliders gathered by the current blast; kept between blasts so a blast allocates nothing.
    std::vector<engine::Ref<engine::Collider>> gathered;
    std::vector<engine::Collider*> overlapBuffer;
    /// The blocker test of the collider being processed: -1 not asked yet, else 0 or 1.
    mutable int currentBlocked = -1;
    bool detonating = false;
};

}  // namespace Game::Weapons
