#pragma once
#include "character/DamageType.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
struct Contact;
}  // namespace engine
namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

class Explosion;

/// A pooled projectile thrown by a launcher: it hurts what it strikes, then detonates a pooled
/// explosion and goes back to its pool. A damage of -1 handed to Init keeps the projectile's
/// own setting.
class Projectile : public engine::Component {
  public:
    /// Template of the explosion.
    engine::Ref<engine::GameObject> ExplosionTemplate;
    /// Shown while flying.
    engine::Ref<engine::GameObject> Trail;
    float ExplosionRange = 0.f;
    /// Damage at the explosion's centre.
    float ExplosionDamage = 0.f;
    float ExplosionForce = 0.f;
    /// Damage of a direct hit.
    float ProjectileDamage = 0.f;
    Character::DamageType HitDamageType = Character::DamageType::Explosion;
    float DefenceIgnorance = 0.f;
    /// Seconds a flight may last: a shot into the sky comes back to its pool then, without a
    /// blast, instead of staying taken for ever and running the pool dry.
    float MaxFlightTime = 15.f;

    /// The explosion, then DeInit.
    virtual void onHit() = 0;
    virtual void Init(Character::HitEntity* owner) = 0;
    virtual void Init(Character::HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                      Character::DamageType damageType, float damageReduction) = 0;
    /// Back to the pool, clean.
    virtual void DeInit() = 0;

  protected:
    /// Remembers the projectile's own damages at the start of a flight, so what a launcher
    /// writes serves that flight only and the pooled copy comes back with its own settings.
    void BeginFlight();
    /// The projectile's own damages again; the flight is over.
    void EndFlight();
    /// The damage asked for, or the current one for -1.
    static float KeepOrTake(float current, float asked) { return asked == -1.f ? current : asked; }
    /// A pooled explosion of ExplosionTemplate at the projectile, ready for its Init; null (logged)
    /// without a template or a pool.
    Weapons::Explosion* TakeExplosion();
    /// The direct hit on the entity of the struck collider, if it has one.
    void HitStruck(const engine::Contact& contact, Character::DamageType type, Character::HitEntity* owner,
                   float defenceReduction);
    /// Back to the pool; a projectile that never came from one is switched off instead.
    void GoBackToPool();

    /// True once a flight has lasted MaxFlightTime.
    bool FlightTimedOut() const;

    /// Between Init and the end of the flight.
    bool flying = false;

  private:
    float ownExplosionDamage = 0.f, ownProjectileDamage = 0.f;
    /// Game time of the launch.
    float launchTime = 0.f;
};

}  // namespace Game::Weapons
