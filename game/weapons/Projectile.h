#pragma once
#include "character/DamageType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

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

    /// The explosion, then DeInit.
    virtual void onHit() = 0;
    virtual void Init(Character::HitEntity* owner) = 0;
    virtual void Init(Character::HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                      Character::DamageType damageType, float damageReduction) = 0;
    /// Back to the pool, clean.
    virtual void DeInit() = 0;
};

}  // namespace Game::Weapons
