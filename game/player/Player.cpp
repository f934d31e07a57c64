// Placeholder definitions; the player controller is being written.
#include "player/Player.h"

#include "weapons/WeaponController.h"

namespace Game::Character {

engine::Vector3 Player::LookVector() const {
    return engine::Vector3{0.f, 0.f, 1.f};
}
Weapons::WeaponController* Player::WeaponController() {
    return weaponControllerCache.Get();
}
void Player::UpdateStats() {}
void Player::AddHealth(float amount) {
    Health.Change(amount);
}
void Player::AddAmmoForCurrentWeapon() {}
void Player::ShowWeapon() {}
void Player::ResetRotation() {}
bool Player::CheckIsPlayerWeapon(const Weapons::Weapon&) {
    return false;
}
void Player::UpdateOnFallImpact() {}
void Player::OnFallImpact(const engine::Vector3&) {}
void Player::OnFallImpactSuperhero(const engine::Vector3&) {}
void Player::LandingExplosion() {}
bool Player::CheckSwiming() {
    return false;
}
bool Player::CheckDrowning() {
    return false;
}
void Player::OnDieAction(bool) {}
void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
}
void Player::Resurrect() {
    Human::Resurrect();
}
void Player::OnDie() {
    Human::OnDie();
}
void Player::Footsteps() {}
void Player::Swim() {}
void Player::OnDieSpecific() {}
void Player::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}
void Player::OnCollisionSpecific(const engine::Contact&) {}
void Player::VelocityCheck() {}
void Player::OnCreate() {
    Human::OnCreate();
}
void Player::OnStart() {}
void Player::OnEnable() {}
void Player::OnDisable() {}
void Player::OnPhysicsStep() {}
void Player::OnContactEnter(const engine::Contact&) {}

}  // namespace Game::Character
