#pragma once

namespace Game::World {

/// Plugs the city and its traffic into the game: the quality settings' traffic limits reach the
/// density slider and the traffic manager, and the layers of the city's objects are named
/// (9 "SmallDynamic", 10 "BigDynamic", 11 "SimpleStaticObject", 12 "ComplexStaticObject",
/// 13 "Terrain", 14 "TrafficPseudoObstacles", 17 "AmbiantSound"). Idempotent.
void Register();

}  // namespace Game::World
