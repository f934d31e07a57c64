#include "npc/SmartHumanoidWeaponController.h"

#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

void SmartHumanoidWeaponController::Init(BaseNPC& /*npc*/) {}
void SmartHumanoidWeaponController::DeInit() {}
void SmartHumanoidWeaponController::ChangeWeapon(Weapons::Weapon& /*weapon*/) {}
void SmartHumanoidWeaponController::InitWeapon(Weapons::Weapon& /*weapon*/) {}
void SmartHumanoidWeaponController::DeInitWeapon() {}
bool SmartHumanoidWeaponController::ActivateWeaponByType(Weapons::WeaponArchetype /*archetype*/) {
    return false;
}
bool SmartHumanoidWeaponController::HaveWeaponArchetype(Weapons::WeaponArchetype /*archetype*/) const {
    return false;
}
Weapons::WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    return Weapons::WeaponArchetype::Melee;
}
bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    return true;
}
const Character::AttackState& SmartHumanoidWeaponController::UpdateAttackState(bool /*attack*/) {
    return attackState;
}
void SmartHumanoidWeaponController::Attack(Character::HitEntity* /*entity*/) {}
void SmartHumanoidWeaponController::AttackWithWeapon() {}
void SmartHumanoidWeaponController::MeleeWeaponAttack(int /*attackState*/) {}
void SmartHumanoidWeaponController::HideWeapon() {}
void SmartHumanoidWeaponController::ShowWeapon() {}
void SmartHumanoidWeaponController::CheckReloadOnWakeUp() {}
void SmartHumanoidWeaponController::PerformAttackEvent(Weapons::Weapon& /*weapon*/) {}
void SmartHumanoidWeaponController::InflictDamageEvent(
    Weapons::Weapon& /*weapon*/, Character::HitEntity* /*owner*/, Character::HitEntity* /*victim*/,
    const engine::Vector3& /*hitPos*/, const engine::Vector3& /*hitVector*/, float /*defenceReduction*/) {}
void SmartHumanoidWeaponController::RechargeStartedEvent(Weapons::Weapon& /*weapon*/) {}

BaseStatusNPC* SmartHumanoidWeaponController::Owner() const {
    return controllerOwner.Get();
}

}  // namespace Game::Enemy
