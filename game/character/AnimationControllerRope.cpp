// The rope stage of the driver: the on-screen rope buttons, the shot along the rope crosshair,
// the flight to a wall and the drag of what the rope caught.
#include "character/AnimationController.h"

namespace Game::Character::CharacterController {

void AnimationController::RopeStage() {}

void AnimationController::RopeContactEnter(const engine::Contact& /*contact*/) {}

void AnimationController::RopeFlyReshoot() {}

float AnimationController::ForceScale(float d) {
    return d - 0.01f * d * d - 1.f;
}

}  // namespace Game::Character::CharacterController
