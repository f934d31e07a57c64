#pragma once
#include "character/HitEntity.h"
#include "engine/scene/Ref.h"

namespace Game::Vehicle {

/// The damageable side of a vehicle. So far it only answers who drives it, so that a body it
/// knocks down can credit the blow to the driver; the vehicles work gives it its damage model.
class VehicleStatus : public Character::HitEntity {
  public:
    /// The driver's hit box; none while nobody drives.
    engine::Ref<Character::HitEntity> Driver;

    /// The vehicle's current driver hit box, none without a driver.
    virtual Character::HitEntity* GetVehicleDriver() const { return Driver.Get(); }
};

}  // namespace Game::Vehicle
