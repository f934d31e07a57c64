// Placeholder definitions; the humanoid body is being written.
#include "character/Human.h"

#include "character/AnimationController.h"
#include "weapons/WeaponController.h"

namespace Game::Character {

void Human::SetRDCollInvul(bool) {}
void Human::SetRDExpInvul(bool) {}
void Human::SetRDFullInvul(bool) {}
engine::GameObject* Human::CurrentRagdoll() const {
    return currentRagdoll.Get();
}
engine::Transform* Human::GetRagdollHips() const {
    return nullptr;
}
engine::Transform* Human::GetHips() {
    return nullptr;
}
engine::Transform* Human::GetMetarig() {
    return nullptr;
}
CharacterController::AnimationController* Human::AnimController() const {
    return animController.Get();
}
Weapons::WeaponController* Human::WeaponControllerOf() const {
    return weaponController.Get();
}
void Human::SetRootModel(engine::GameObject*) {}
void Human::InitializationWithoutHPAndAnimator() {}
Weapons::WeaponArchetype Human::GetWeaponType() const {
    return Weapons::WeaponArchetype::Melee;
}
Weapons::RangedWeaponType Human::GetRangedWeaponType() const {
    return Weapons::RangedWeaponType::None;
}
bool Human::ChangeTypeOfWeapon(Weapons::WeaponArchetype) {
    return false;
}
bool Human::CheckWeaponAmmoExist() const {
    return true;
}
void Human::Aim(bool) {}
void Human::Attack() {}
void Human::Attack(HitEntity*) {}
void Human::Attack(const engine::Vector3&) {}
void Human::CheckReloadOnWakeUp() {}
const AttackState& Human::UpdateAttackState(bool) {
    return attackState;
}
void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
}
void Human::Drowning(float, float) {}
void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                  const engine::Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}
void Human::OnDie() {
    HitEntity::OnDie();
}
void Human::Init() {}
void Human::DeInit() {}
engine::Rigidbody* Human::MainRigidbody() {
    return mainRigidbody.Get();
}
void Human::Footsteps() {}
void Human::Swim() {}
void Human::OnDieSpecific() {}
void Human::ReplaceOnRagdoll(bool, bool) {}
void Human::ReplaceOnRagdoll(bool, const engine::Vector3&, bool) {}
void Human::ReplaceOnRagdoll(bool, engine::GameObject*&, bool) {}
void Human::DropPickup() {}
void Human::OnCollisionSpecific(const engine::Contact&) {}
void Human::VelocityCheck() {}
void Human::ClearCurrentRagdoll() {}
void Human::CopyTransformRecurse(engine::Transform&, engine::GameObject&) {}
void Human::OnCreate() {
    HitEntity::OnCreate();
}
void Human::OnEnable() {}
void Human::OnPhysicsStep() {}
void Human::OnContactEnter(const engine::Contact&) {}
void Human::HumanContact(const engine::Contact&) {}

}  // namespace Game::Character
