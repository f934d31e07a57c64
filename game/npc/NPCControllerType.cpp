/*
 * Maps each controller kind to its name through a switch without a default; a value outside the
 * enum, such as a cast 7, falls past it and also yields "None".
 */
#include "npc/NPCControllerType.h"

namespace Game::Enemy {

const char* NPCControllerTypeName(NPCControllerType type) {
    switch (type) {
        case NPCControllerType::None:
            return "None";
        case NPCControllerType::Simple:
            return "Simple";
        case NPCControllerType::Smart:
            return "Smart";
        case NPCControllerType::Pedestrian:
            return "Pedestrian";
        case NPCControllerType::Bot:
            return "Bot";
    }
    return "None";
}

}  // namespace Game::Enemy
