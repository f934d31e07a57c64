#pragma once

namespace Game::Weapons {

/// Plugs the weapons into the game: the legacy weapon flags in both profile resets. Idempotent.
void Register();

}  // namespace Game::Weapons
