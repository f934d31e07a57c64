#pragma once
#include "character/HitEntity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class RagdollStatus;

/// One sourced bone of a ragdoll: passes its hits (times its multiplier) to the ragdoll's status
/// and pushes the ragdoll; hard contacts hurt it (static ground only while the body lies).
class RagdollDamageReciever : public Character::HitEntity {
  public:
    static constexpr float ImpactThreshold = 6.f;
    static constexpr float MaxVelocityCounter = 15.f;
    static constexpr float AppliedForceReducer = 5.f;
    /// Layers "Terrain", "SimpleStaticObject", "ComplexStaticObject", "Water", looked up once.
    static inline int terrainLayer = -1, simpleStaticLayer = -1, complexStaticLayer = -1, waterLayer = -1;

    engine::Ref<RagdollStatus> RdStatus;
    /// The pooled bone sensor.
    engine::Ref<engine::GameObject> RecieverSensor;
    engine::Ref<engine::GameObject> rootParent;
    float DamageMultiplier = 1.f;

    float Magnitude() const;
    engine::Rigidbody* BodyPartRigidbody() const { return rigidBody.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    /// Bound to a freshly posed ragdoll: contacts count from its second physics step on.
    void Arm();
    void OnContactEnter(const engine::Contact& contact) override;
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override {}
    /// Its bone sensor goes back to the pool.
    void DeInit();

  private:
    engine::Ref<engine::Rigidbody> rigidBody;
    int stepsSinceArmed = 2;
};

}  // namespace Game::Enemy
