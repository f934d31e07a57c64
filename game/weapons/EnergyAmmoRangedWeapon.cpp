/*
 * Derives a gun's ammunition from its player's stamina instead of a magazine. The count is
 * computed on each request, and a shot is paid for in ChangeAmmo.
 */
#include "weapons/EnergyAmmoRangedWeapon.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Player.h"

namespace Game::Weapons {

void EnergyAmmoRangedWeapon::Start() {
    RangedWeapon::Start();
    if (EnergyPerShot <= 0.f) {
        engine::Log::Error(gameObject().name() + ": EnergyPerShot " + std::to_string(EnergyPerShot) +
                           " is no cost; one stamina a shot is used");
        EnergyPerShot = 1.f;
    }
}

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    const Character::Player* owner = PlayerOwner();
    if (!owner || EnergyPerShot <= 0.f) return ammoInCartridgeCount;
    // Partial shots are cut off: 25 stamina at 10 a shot gives 2. The clamp keeps the value within
    // what an int can hold.
    return int(std::clamp(owner->stats.stamina.Current / EnergyPerShot, 0.f, 1e9f));
}

int EnergyAmmoRangedWeapon::AmmoCount() const {
    return AmmoInCartridgeCount();
}

std::string EnergyAmmoRangedWeapon::AmmoCountText() const {
    return std::to_string(AmmoInCartridgeCount());
}

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = engine::Time::GameTime();
    if (WeaponOwner && FriendInLineOfFire()) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    // Empty stamina reports Idle rather than Recharge, as there is nothing to reload.
    return AmmoInCartridgeCount() > 0 ? RangedAttackState::Shoot : RangedAttackState::Idle;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    Character::Player* owner = PlayerOwner();
    // Additions and ownerless guns use the stored count. A negative amount costs a player one
    // shot's stamina; another owner pays nothing, yet the event still fires.
    if (amount >= 0 || !WeaponOwner)
        ammoInCartridgeCount = AmmoInCartridgeCount() + amount;
    else if (owner)
        owner->stats.stamina.SetAmount(-EnergyPerShot);
    AmmoChangedEvent(this);
}

}  // namespace Game::Weapons
