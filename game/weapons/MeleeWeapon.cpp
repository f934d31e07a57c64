#include "weapons/MeleeWeapon.h"

#include "engine/base/Random.h"

namespace Game::Weapons {

void MeleeWeapon::Start() {
    Weapon::Start();
}
void MeleeWeapon::Init() {
    Weapon::Init();
}
void MeleeWeapon::DeInit() {}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    if (MeleeAnimations.empty()) return MeleeAttackState::None;
    animationRandom = engine::Random::Range(0, int(MeleeAnimations.size()));
    return MeleeAnimations[std::size_t(animationRandom)].AnimationState;
}

void MeleeWeapon::MeleeAttack(int) {}
void MeleeWeapon::SetDamage(float newDamage) {
    Damage = newDamage;
}
void MeleeWeapon::UpdateStats(Character::Player*) {}
void MeleeWeapon::UpdateDelay(float) {}
void MeleeWeapon::InitUpgrades() {}
void MeleeWeapon::DamageTriggerActivator(bool) {}
void MeleeWeapon::HitAlarm() {}

}  // namespace Game::Weapons
