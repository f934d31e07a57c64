#include "player/PlayerSurfaceSensor.h"

#include "camera/UnderwaterEffect.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::Character {

void PlayerSurfaceSensor::OnCreate() {
    SurfaceSensor::OnCreate();
}

void PlayerSurfaceSensor::Init() {
    CheckSurface();
    if (!player) return;
    // The sensor takes the death screen's resurrection event over (replacing what was there);
    // its own answer is to do nothing.
    if (auto* deaths = GlobalComponent::PlayerDieManager::TryInstance()) {
        deaths->PlayerResurrectEvent.Clear();
        deaths->PlayerResurrectEvent.Add(this, &PlayerSurfaceSensor::OnResurrect);
    }
}

void PlayerSurfaceSensor::OnPhysicsStep() {
    CheckSurface();
    // While the hero sits in a vehicle his own step is off; his drowning is checked here.
    Player* hero = player.Get();
    if (hero && !hero->enabled() && InVehicle()) hero->IsDrowning = hero->CheckDrowning();
    // The underwater fog compares the camera's height with this surface.
    if (AboveWater() || InWater())
        if (auto* underwater = UnderwaterEffect::TryInstance())
            underwater->SetDepth(CurrWaterSurfaceHeight());
}

bool PlayerSurfaceSensor::InVehicle() {
    auto* interactions = GlobalComponent::PlayerInteractionsManager::TryInstance();
    return interactions && interactions->inVehicle;
}

}  // namespace Game::Character
