// Placeholder definitions; the locomotion driver is being written.
#include "character/AnimationController.h"

#include "player/Player.h"

namespace Game::Character::CharacterController {

void AnimationController::Initialization() {}
void AnimationController::InicializeWithoutDestroyChildAnimator() {}
void AnimationController::SetAnimator(engine::Animator* animator) {
    MainAnimator = animator;
}
void AnimationController::Move(const Input& record) {
    input = record;
}
void AnimationController::Reset() {}
void AnimationController::UpdatePlayerStats() {}
bool AnimationController::CanJump() const {
    return false;
}
void AnimationController::SetSpeedMults(const engine::Vector2& mults) {
    moveSpeedMultiplier = mults.x;
    animSpeedMultiplier = mults.y;
}
void AnimationController::SetCapsuleToVertical() {}
void AnimationController::SetCapsuleToHorizontal() {}
bool AnimationController::CanShootInCurrentState() const {
    return true;
}
bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return false;
}
bool AnimationController::NeedCollisionCheckInCurrentState() const {
    return true;
}
Character::Player* AnimationController::player() const {
    return player_.Get();
}
void AnimationController::GetInOutVehicle(Vehicle::VehicleType, bool, bool, bool, bool, bool) {}
void AnimationController::SetGetInTrigger(const Vehicle::DrivableVehicle&) {}
void AnimationController::ExitAnimStart() {}
void AnimationController::ExitAnimEnd() {}
void AnimationController::ClimbStart() {}
void AnimationController::ClimbEnd() {}
void AnimationController::Smash() {}
void AnimationController::OnCreate() {}
void AnimationController::OnPhysicsStep() {}
void AnimationController::OnDestroy() {}

}  // namespace Game::Character::CharacterController
