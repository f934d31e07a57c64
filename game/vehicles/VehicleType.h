#pragma once

namespace Game::Vehicle {

/// The kinds of drivable vehicle; the value is written to the animator int "VehicleType".
enum class VehicleType {
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8,
};

}  // namespace Game::Vehicle
