#include "vehicles/VehiclesRegistration.h"

#include "engine/storage/Json.h"
#include "vehicles/VehicleList.h"

namespace Game::Vehicle {

void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::JsonTypeRegistry::Instance().Enum<VehicleList>("Game.Vehicle.VehicleList");
}

}  // namespace Game::Vehicle
