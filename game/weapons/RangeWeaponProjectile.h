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

  private:
    /// A projectile from the pool at the muzzle; none (logged) without a template or a pool.
    engine::GameObject* TakeProjectile();
    /// Throws a pooled projectile along the launch direction (the shot direction when that
    /// points behind the muzzle) and raises the shoot alarm.
    void Launch(Character::HitEntity* owner, engine::Vector3 launchDirection,
                const engine::Vector3& shotDirection);
};

}  // namespace Game::Weapons
