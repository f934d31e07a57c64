#pragma once

namespace Game::Core {

/// Plugs the core into the game: the general stored containers and the profile's own reset
/// steps ("SkipTraining", the collections, the "HardReset" mark). Idempotent.
void Register();

}  // namespace Game::Core
