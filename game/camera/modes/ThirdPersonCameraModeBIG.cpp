/*
 * Runs the third-person camera with its parameters taken from the ThirdPersonConfigBIG component
 * instead.
 */
#include "camera/modes/ThirdPersonCameraModeBIG.h"

#include "camera/config/ThirdPersonConfigBIG.h"

namespace Game::Character::Modes {

Config::Config* ThirdPersonCameraModeBIG::FindTable() const {
    return GetComponent<Config::ThirdPersonConfigBIG>();
}

}  // namespace Game::Character::Modes
