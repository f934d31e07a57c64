#pragma once
#include <string>

namespace Game::Character::Modes {

/// The camera mode types: the key of the camera manager's mode registry. Stored by player
/// models, vehicle controllers and camera-ignore markers.
enum class Type {
    ThirdPerson = 0,
    ThirdPersonVehicle = 1,
    RTS = 2,
    RPG = 3,
    LookAt = 4,
    Orbit = 5,
    Dead = 6,
    FPS = 7,
    Debug = 8,
    None = 9,
    Shop = 10,
    Fly = 11,
    ThirdPersonBig = 12,
};

/// The member's name ("ThirdPerson"); the decimal value for a value outside the enumeration.
std::string TypeName(Type type);

}  // namespace Game::Character::Modes
