// The wall-climb stage of the driver: the climbing sensors' reading, the climb itself, the lift
// over the top edge, the jump off the wall and the turn to face it.
#include "character/AnimationController.h"

namespace Game::Character::CharacterController {

void AnimationController::SetHasWall(bool value) {
    _hasWall = value;
}

void AnimationController::WallClimbStage() {}

void AnimationController::JumpOffTheWall() {}

void AnimationController::FaceTheWall(const engine::Contact& /*contact*/) {}

void AnimationController::ClimbingMovement() {}

}  // namespace Game::Character::CharacterController
