#pragma once
#include "engine/scene/Component.h"
#include "vehicles/VehicleType.h"

namespace Game::Vehicle {

/// A vehicle the player can take over. So far it only tells its kind, which the hero's animator
/// needs for the get-in animation; driving joins it with the vehicles.
class DrivableVehicle : public engine::Component {
  public:
    /// The kind of this vehicle; a car unless a vehicle class says otherwise.
    virtual VehicleType GetVehicleType() const;
};

}  // namespace Game::Vehicle
