#pragma once

namespace Game::Character {

/// Plugs the character subsystem into the game: the stat levels, the faction standing and the
/// progress values in the profile resets, and the layers "Character" (8) and "CollisionSensor"
/// (15). Idempotent.
void Register();

}  // namespace Game::Character
