#pragma once

namespace engine {
class AudioSource;
class GameObject;
class World;
class Scene;
}  // namespace engine

namespace content {

/// The sound objects of a scene: the persistent background music (later copies remove
/// themselves) and the volume re-send of every scene; in "Game" also the one-shot manager with its
/// clip table, the radio and an ambient wind zone.
void AddSceneSounds(engine::World& world, engine::Scene& scene);

/// Metres within which the hero's own sounds are at full strength: the game camera behind him
/// stays inside, so his steps and shots do not change with the camera's distance.
inline constexpr float kHeroSoundFullWithin = 6.f;
/// Metres within which a gunshot is at full strength: a shot across the street is loud.
inline constexpr float kGunshotFullWithin = 12.f;

/// A 3D source on `object` that is an in-game sound: it follows the effects volume and holds in the
/// pause. Full strength within `fullWithin` metres, fading as the distance grows, silent beyond
/// `maxDistance`.
engine::AudioSource& AddInGameSource(engine::GameObject& object, float fullWithin, float maxDistance);

}  // namespace content
