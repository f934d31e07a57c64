#pragma once
#include "weapons/RangedWeapon.h"

namespace engine {
class Rigidbody;
}

namespace Game::Weapons {

/// A launcher: each shot throws a pooled projectile from the muzzle instead of casting a ray.
class RangeWeaponProjectile : public RangedWeapon {
  public:
    /// Template of the projectile.
    engine::Ref<engine::GameObject> Projectile;
    float ProjectileSpeedRate = 50.f;
    /// Upward bend of the launch.
    float CurveRate = 0.f;
    /// Body whose velocity is added (guns on moving vehicles).
    engine::Ref<engine::Rigidbody> BaseRigidbody;

    void Attack(Character::HitEntity* owner) override;
    void Attack(Character::HitEntity* owner, const engine::Vector3& direction) override;
    using RangedWeapon::Attack;
    /// A homing projectile to a point.
    void HomingAttack(Character::HitEntity* owner, const engine::Vector3& targetPosition);
    /// A homing projectile following an entity; none at the owner itself (the bullet is spent).
    void HomingAttack(Character::HitEntity* owner, Character::HitEntity* target);
};

}  // namespace Game::Weapons
