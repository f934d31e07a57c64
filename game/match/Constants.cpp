/*
 * Turns a scene value into the name it is loaded by; a value outside the enumeration gives "Menu".
 */
#include "match/Constants.h"

namespace Game::Constants {

std::string SceneName(Scenes scene) {
    switch (scene) {
        case Scenes::Menu:
            return "Menu";
        case Scenes::Game:
            return "Game";
        case Scenes::PerformanceDetecting:
            return "PerformanceDetecting";
    }
    return "Menu";
}

}  // namespace Game::Constants
