#pragma once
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

class MeleeWeapon;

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

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game::Weapons
