#pragma once
#include "engine/base/Math.h"
#include "weapons/Projectile.h"

namespace engine {
class Rigidbody;
class SphereCollider;
struct Contact;
}  // namespace engine

namespace Game::Weapons {

/// A missile moved by code: first to a waypoint offset from its start, then to a point or
/// after an entity, until it touches something.
class HomingProjectile : public Projectile {
  public:
    /// Offset of the first waypoint.
    engine::Vector3 FirstPoint{0.f};
    /// Units per second.
    float Speed = 10.f;
    /// Distance covered in the current leg.
    float homingStep = 0.f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<Character::HitEntity> currentOwner;
    /// The first waypoint.
    engine::Vector3 currentTargetPos{0.f};
    /// The target point.
    engine::Vector3 endPosition{0.f};
    /// Start of the current leg.
    engine::Vector3 startPosition{0.f};
    engine::Ref<Character::HitEntity> currentTarget;
    bool homingToFirstPos = false, homingToTarget = false, haveTarget = false, havePosition = false,
         isSimple = false;
    /// Its contact collider, off until armed.
    engine::Ref<engine::SphereCollider> sphereCollider;

    void onHit() override;
    void Init(Character::HitEntity* owner) override;
    /// An ordinary shot, flown by physics.
    void Init(Character::HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              Character::DamageType damageType, float damageReduction) override;
    /// Flies to a point.
    void Init(const engine::Vector3& position, Character::HitEntity* owner, float explosionMaxDamage,
              float projectileDamage, Character::DamageType damageType, float damageReduction);
    /// Follows an entity.
    void Init(Character::HitEntity* target, Character::HitEntity* owner, float explosionMaxDamage,
              float projectileDamage, Character::DamageType damageType, float damageReduction);
    void DeInit() override;

    void OnPhysicsStep() override;
    void OnContactEnter(const engine::Contact& contact) override;

  private:
    /// What every launch shares: body, trail, collider off, start, owner, flags cleared.
    void Launch(Character::HitEntity* owner, Character::DamageType damageType, float damageReduction);
    /// The first waypoint in the projectile's own axes at launch.
    engine::Vector3 WaypointInOwnAxes() const;
    void Arm();
    /// One step of the current leg towards `aim`; true once the missile is there.
    bool FlyTowards(const engine::Vector3& aim, float arrivalDistance);
    void FollowTarget();
    void FlyToPoint();

    /// Where the followed entity was last aimed at, so a lost target still ends in a blast.
    engine::Vector3 lastAimPoint{0.f};
    /// Where the last step sent the missile (the body gets there in the coming physics step).
    engine::Vector3 flownTo{0.f};
    /// The last step ended at the followed entity's aim point.
    bool reachedAim = false;
};

}  // namespace Game::Weapons
