#pragma once

namespace engine {
class World;
class Scene;
}  // namespace engine

namespace content {

/// The sound objects of a scene: the persistent background music (later copies remove
/// themselves) and the volume re-send of every scene; in "Game" also the one-shot manager with its
/// clip table, the radio and an ambient wind zone.
void AddSceneSounds(engine::World& world, engine::Scene& scene);

}  // namespace content
