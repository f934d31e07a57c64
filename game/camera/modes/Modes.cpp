/*
 * Looks up a camera mode's name in a table indexed by the enumerator's value, so a new type needs
 * its name at the matching position and a larger array.
 */
#include "camera/modes/Modes.h"

#include <array>

namespace Game::Character::Modes {

std::string TypeName(Type type) {
    static constexpr std::array<const char*, 13> kNames = {
        "ThirdPerson",
        "ThirdPersonVehicle",
        "RTS",
        "RPG",
        "LookAt",
        "Orbit",
        "Dead",
        "FPS",
        "Debug",
        "None",
        "Shop",
        "Fly",
        "ThirdPersonBig",
    };
    const int index = int(type);
    // The signed index also catches negative values: -1 gives "-1" and 13 gives "13".
    if (index < 0 || index >= int(kNames.size())) return std::to_string(index);
    return kNames[std::size_t(index)];
}

}  // namespace Game::Character::Modes
