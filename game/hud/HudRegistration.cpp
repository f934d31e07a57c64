#include "hud/HudRegistration.h"

#include "engine/physics/Layers.h"

namespace Game::Hud {

void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Layers::SetName(16, "MiniMap");
}

}  // namespace Game::Hud
