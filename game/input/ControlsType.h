#pragma once

namespace Game::UI {

/// The controlled kind a control panel serves.
enum class ControlsType {
    None = 0,
    Any = 1,
    Character = 2,
    OnFoot = 3,
    OnFly = 4,
    Car = 5,
    Tank = 6,
    Moto = 7,
    Bike = 8,
    Boat = 9,
    Copter = 10,
    Plane = 11,
    Mech = 12,
    DropShip = 13,
    Parachute = 14,
};

/// The member's name ("Character"); "ControlsType(<value>)" for a value outside the list.
const char* ToString(ControlsType type);

}  // namespace Game::UI
