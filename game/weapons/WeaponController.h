#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "weapons/Weapon.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

/// A body's weapons and the one in hand. Attack requests are recorded here and carried out by
/// the attack animation.
class WeaponController : public engine::Component {
  public:
    /// The weapons the body carries, in slot order; the fists first.
    std::vector<engine::Ref<Weapon>> Weapons;
    /// The weapon in hand; none before Initialization.
    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }

    /// Finds the weapons among the children when none are listed and arms the first.
    virtual void Initialization();
    /// Arms the first weapon of the archetype (a ranged one only with ammunition); needs at least
    /// two weapons; false when none fits.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    /// Arms the fists: the weapon on an object named "Fists"; nothing when there is none.
    void ActivateFists();
    void Aim() {}
    void Hold() {}
    /// Records an attack request: the current weapon's last attack time becomes now.
    void Attack();
    void Attack(Character::HitEntity* target);
    void Attack(const engine::Vector3& direction);
    /// Attacks with the current weapon unless it is on cooldown; the shooting animation asks for
    /// it on every pass.
    void AttackWithWeapon();
    /// Refills an empty cartridge of the current ranged weapon at once.
    void CheckReloadOnWakeUp();
    /// Re-reads the stats the weapons use.
    void UpdatePlayerStats() {}

  protected:
    void Arm(Weapon* weapon);
    engine::Ref<Weapon> currentWeapon;
};

}  // namespace Game::Weapons
