/*
 * Gives layer 16 its name; repeating the call changes nothing.
 */
#include "hud/HudRegistration.h"

#include "engine/physics/Layers.h"

namespace Game::Hud {

void Register() {
    engine::Layers::SetName(16, "MiniMap");
}

}  // namespace Game::Hud
