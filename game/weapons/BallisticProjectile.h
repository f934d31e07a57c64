#pragma once
#include "weapons/Projectile.h"

namespace engine {
class Rigidbody;
struct Contact;
}  // namespace engine

namespace Game::Weapons {

/// A projectile flown by physics: the launcher gives it its velocity.
class BallisticProjectile : public Projectile {
  public:
    /// Template of a particle trail that stays behind for DetachedTrailLifeTime.
    engine::Ref<engine::GameObject> DetachedTrail;
    float DetachedTrailLifeTime = 0.f;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<Character::HitEntity> currentOwner;
    float finalExplosionDamage = 0.f, finalExplosionForce = 0.f;

    void onHit() override;
    /// Init(owner, 0, -1, Explosion, 0).
    void Init(Character::HitEntity* owner) override;
    void Init(Character::HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              Character::DamageType damageType, float damageReduction) override;
    void DeInit() override;
    /// The direct hit on a struck entity, then onHit.
    virtual void OnProjectileContact(const engine::Contact& contact);

    void OnContactEnter(const engine::Contact& contact) override { OnProjectileContact(contact); }
    /// Ends a flight that lasted too long.
    void OnPhysicsStep() override;

  protected:
    /// The explosion multipliers of the player's stats; 1 for everyone else.
    static float PlayerStatMultiplier(const Character::HitEntity* owner, bool force);

  private:
    /// Before the projectile's return: the detached trail stays behind and fades out.
    void ReleaseDetachedTrail(engine::GameObject& projectile);
    engine::Ref<engine::GameObject> detachedTrailCopy;
};

}  // namespace Game::Weapons
