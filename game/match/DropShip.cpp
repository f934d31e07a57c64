#include "match/DropShip.h"

#include "character/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

void DropShip::StartDropFlight(Character::Player&, const engine::Vector3&, const engine::Vector3&) {}
void DropShip::Drop() {}
void DropShip::OnCreate() {}
void DropShip::OnFrame() {}
void DropShip::OnPhysicsStep() {}

}  // namespace Game::GlobalComponent
