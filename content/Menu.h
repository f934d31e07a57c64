#pragma once

namespace engine {
class World;
}

namespace content {

/// The "Menu" scene's interface: the canvas with the main menu, the level list (one button per
/// level from the template), the loading panel, the settings panel with the participant slider
/// and the reset and exit buttons, the privacy panel, and the panel switcher that opens them.
void BuildMenu(engine::World& world);

}  // namespace content
