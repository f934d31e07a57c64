#pragma once

namespace Game::Vehicle {

/// Plugs the vehicles into the game: the stored vehicle kind "Game.Vehicle.VehicleList".
/// Idempotent.
void Register();

}  // namespace Game::Vehicle
