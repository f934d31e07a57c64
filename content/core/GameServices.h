#pragma once
// The game's service presets: the named sets of services a scene is built with, and the smaller
// sets a test world or a benchmark takes of them. Each service is added in one place here, so a
// scene and a test world get it the same way.

class PoolManager;

namespace engine {
class World;
}

namespace Game::Character {
class FactionsManager;
class Player;
}  // namespace Game::Character

namespace Game::GlobalComponent {
class PlayerManager;
}  // namespace Game::GlobalComponent

namespace content {

/// The persistent managers every entry scene carries (player info, analytics); copies beyond the
/// first remove themselves, so a run may start in any of these scenes.
void BuildCoreServices(engine::World& world);

/// Applies the stored graphics quality when its scene starts (the benchmark chose it on the
/// first run).
void BuildQualityServices(engine::World& world);

/// The "Game" scene's services around the hero: pools, factions, levels, camera effects, hit
/// effects, the death manager with its respawn points, the aiming and interaction managers.
/// Built first, so that they are registered when the hero's creation asks for them.
void BuildGameServices(engine::World& world);

/// The hero's wake-up template and the player registry, which sets the hero up: built after the
/// city (with the hero) and the camera.
void BuildPlayerRegistry(engine::World& world);

/// The pools alone, on an object "Pool".
PoolManager& BuildPools(engine::World& world);

/// The blood and sparks hit effects, each on its own object ("BloodHitEffect", "SparksHitEffect"),
/// under the names the arsenal dresses them by.
void BuildHitEffects(engine::World& world);

/// What the NPC services made that their users hold on to.
struct NpcServices {
    PoolManager* pool = nullptr;
    Game::Character::FactionsManager* factions = nullptr;
};

/// The services NPCs call around them, each on its own object: the interface, player info, the
/// level curve, the pools, the event hub, the hit effects and the factions. The player they deal
/// with comes after them, then BuildPlayerServices.
NpcServices BuildNpcServices(engine::World& world);

/// The player registry, knowing `player`, and the interaction manager, on an object "Services".
Game::GlobalComponent::PlayerManager& BuildPlayerServices(engine::World& world,
                                                          Game::Character::Player& player);

}  // namespace content
