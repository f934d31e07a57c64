#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

class MeleeWeapon;
class WeaponController;

/// The trigger volume of a blow on a weapon or a hand: while armed, each entity entering it is
/// hit once per swing unless it is the owner or friendly to him.
class MeleeDamageTrigger : public engine::Component {
  public:
    bool DebugLog = false;
    /// The volume; the collider on the same object when unset.
    engine::Ref<engine::Collider> DamageTrigger;
    /// Copied from the weapon.
    float Damage = 0.f;
    /// The HitEntity among the parents.
    engine::Ref<Character::HitEntity> owner;
    engine::Ref<MeleeWeapon> parentWeapon;
    /// Entities already hit in this swing.
    std::vector<engine::Ref<Character::HitEntity>> hitedObjectsList;

    void Init(MeleeWeapon& weapon);
    /// Enables or disables the volume; switching on forgets who was hit.
    void SetAttackStatus(bool on);
    /// The volume is switched on.
    bool AttackStatus() const;

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    /// The entity a collider stands for: its own HitEntity or the nearest one above it.
    static Character::HitEntity* EntityOf(engine::Collider& collider);
    /// Forgets the entities that died or left the scene since they were hit: a pooled body that
    /// came back as someone new must be hittable again.
    void ForgetGone();
    bool AlreadyHit(const Character::HitEntity& entity) const;
    /// A victim going back to its pool leaves the list at once.
    void OnVictimReturned(engine::GameObject& victim);
    bool IsFriendly(const Character::HitEntity& entity) const;
    /// The player's melee damage factor, 1 for everyone else.
    float DamageFactor() const;

    /// The owner's weapon controller, looked up once at Init.
    engine::Ref<WeaponController> controller;
};

}  // namespace Game::Weapons
