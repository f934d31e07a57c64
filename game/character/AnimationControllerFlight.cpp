// Gliding and super flight: the glide decision of a fast fall, the flight's start and stop, the
// fly buttons, the flight movement and its slide along walls.
#include "character/AnimationController.h"

namespace Game::Character::CharacterController {

void AnimationController::SuperFlyStartStop() {}

void AnimationController::GlideDecision() {}

void AnimationController::GlidingOff() {
    isGliding = false;
}

void AnimationController::RestoreFlyButtons() {}

void AnimationController::SuperFlyMovement(const engine::Vector3& /*lookDelta*/) {}

void AnimationController::FlightContactEnter(const engine::Contact& /*contact*/) {}

void AnimationController::FlightContactExit(const engine::Contact& /*contact*/) {}

void AnimationController::ResetCollisionNormal() {
    resetNearWalls = true;
    collisionNormal = engine::Vec3::Zero;
}

}  // namespace Game::Character::CharacterController
