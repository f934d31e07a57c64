#pragma once

namespace engine {
class World;
}

namespace content {

/// The "Game" scene's services around the hero: pools, factions, levels, camera effects, hit
/// effects, the death manager with its respawn points, the aiming and interaction managers.
/// Built first, so that they are registered when the hero's creation asks for them.
void BuildGameServices(engine::World& world);

/// The hero's wake-up template and the player registry, which sets the hero up: built after the
/// city (with the hero) and the camera.
void BuildPlayerRegistry(engine::World& world);

}  // namespace content
