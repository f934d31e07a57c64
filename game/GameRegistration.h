#pragma once

namespace Game {

/// Registers every subsystem of the game, lower ones first: core, character, weapons, vehicles,
/// shop, quests, world, hud. The order is this declared one (within a profile-reset stage the
/// participants run in it). Idempotent: a second call changes nothing.
void Register();

}  // namespace Game
