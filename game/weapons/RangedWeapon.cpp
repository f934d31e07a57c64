#include "weapons/RangedWeapon.h"

#include "weapons/JointAmmoContainer.h"

namespace Game::Weapons {

void RangedWeapon::Start() {
    Weapon::Start();
}

void RangedWeapon::Init() {
    Weapon::Init();
}

void RangedWeapon::Attack(Character::HitEntity*) {}
void RangedWeapon::Attack(Character::HitEntity*, const engine::Vector3&) {}
void RangedWeapon::Attack(Character::HitEntity*, Character::HitEntity*) {}

int RangedWeapon::AmmoInCartridgeCount() const {
    return ammoInCartridgeCount;
}

void RangedWeapon::SetAmmoInCartridgeCount(int count) {
    ammoInCartridgeCount = count;
}

int RangedWeapon::SpareAmmo() const {
    const JointAmmoContainer* container = AmmoContainer.Get();
    return container ? container->AmmoCount() : AmmoOutOfCartridgeCount;
}

int RangedWeapon::AmmoCount() const {
    return SpareAmmo() + ammoInCartridgeCount;
}

std::string RangedWeapon::AmmoCountText() const {
    return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(SpareAmmo());
}

RangedAttackState RangedWeapon::GetRangedAttackState() {
    if (IsOnCooldown()) return RangedAttackState::Idle;
    return AmmoInCartridgeCount() > 0 ? RangedAttackState::Shoot : RangedAttackState::Recharge;
}

void RangedWeapon::ChangeAmmo(int) {}
engine::Vector3 RangedWeapon::GetScatterVector() const {
    return engine::Vec3::Zero;
}
float RangedWeapon::GetRechargeStatus() const {
    return 0.f;
}
void RangedWeapon::RechargeCall() {}
void RangedWeapon::CheckRecharge() {}
void RangedWeapon::RechargeStart() {}
void RangedWeapon::RechargeFinish() {
    ammoInCartridgeCount = AmmoCartridgeCapacity;
}
void RangedWeapon::Discharge() {}
bool RangedWeapon::PrepareAttack() {
    return false;
}
void RangedWeapon::OnShootAlarm(Character::HitEntity*, Character::HitEntity*) {}
void RangedWeapon::MakeShootTrace(const engine::Vector3&, float) {}
engine::Vector3 RangedWeapon::MuzzlePosition() const {
    return engine::Vec3::Zero;
}
void RangedWeapon::OnFrame() {}
void RangedWeapon::OnDisable() {}
engine::Routine RangedWeapon::Recharge() {
    co_return;
}

}  // namespace Game::Weapons
