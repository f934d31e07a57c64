#pragma once

namespace Game::Hud {

/// Plugs the in-game interface into the game: the layer "MiniMap" (16). Idempotent.
void Register();

}  // namespace Game::Hud
