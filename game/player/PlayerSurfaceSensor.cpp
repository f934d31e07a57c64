// Placeholder definitions; the hero's surface sensor is being written.
#include "player/PlayerSurfaceSensor.h"

#include "player/Player.h"

namespace Game::Character {

void PlayerSurfaceSensor::OnCreate() {
    SurfaceSensor::OnCreate();
}
void PlayerSurfaceSensor::Init() {
    SurfaceSensor::Init();
}
void PlayerSurfaceSensor::OnPhysicsStep() {
    SurfaceSensor::OnPhysicsStep();
}

}  // namespace Game::Character
