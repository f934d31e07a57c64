/*
 * Gives vehicles the default kind Car, which derived classes can override.
 */
#include "vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

VehicleType DrivableVehicle::GetVehicleType() const {
    return VehicleType::Car;
}

}  // namespace Game::Vehicle
