/*
 * Registers the vehicle model enum with the JSON registry under its stored type name.
 */
#include "vehicles/VehiclesRegistration.h"

#include "engine/storage/Json.h"
#include "vehicles/VehicleList.h"

namespace Game::Vehicle {

void Register() {
    engine::JsonTypeRegistry::Instance().Enum<VehicleList>("Game.Vehicle.VehicleList");
}

}  // namespace Game::Vehicle
