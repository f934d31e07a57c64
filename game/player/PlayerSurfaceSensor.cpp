#include "player/PlayerSurfaceSensor.h"

#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::Character {

void PlayerSurfaceSensor::OnCreate() {
    SurfaceSensor::OnCreate();
    // The camera's under-water fog joins with the camera's underwater effect.
}

void PlayerSurfaceSensor::Init() {
    CheckSurface();
    // The death screen's resurrection event is taken over here once it exists; the sensor's own
    // answer to a resurrection is to do nothing.
}

void PlayerSurfaceSensor::OnPhysicsStep() {
    CheckSurface();
    // While the hero sits in a vehicle his own step is off; his drowning is checked here.
    Player* hero = player.Get();
    if (hero && !hero->enabled() && InVehicle()) hero->IsDrowning = hero->CheckDrowning();
}

bool PlayerSurfaceSensor::InVehicle() {
    auto* interactions = GlobalComponent::PlayerInteractionsManager::TryInstance();
    return interactions && interactions->inVehicle;
}

}  // namespace Game::Character
