/*
 * Names a controlled kind by using its enum value as a table index, so the table must keep the
 * enum's order.
 */
#include "input/ControlsType.h"

#include <array>
#include <string>

namespace Game::UI {

const char* ToString(ControlsType type) {
    static constexpr std::array<const char*, 15> kNames = {
        "None", "Any",  "Character", "OnFoot", "OnFly", "Car",      "Tank",     "Moto",
        "Bike", "Boat", "Copter",    "Plane",  "Mech",  "DropShip", "Parachute"};
    int index = int(type);
    // Copter, value 10, reads the eleventh name; a value cast from outside 0 to 14 never indexes
    // the table.
    if (index >= 0 && index < int(kNames.size())) return kNames[std::size_t(index)];
    return "ControlsType(?)";
}

}  // namespace Game::UI
