#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Game::Character {
class Player;
class SurfaceSensor;
}  // namespace Game::Character

namespace content {

/// What the hero's feet sound on.
enum class FootstepSurface { Asphalt, Grass, Metal, Water };

/// The surface a ground of that material sounds like: the lawn is grass, the buildings' roofs are
/// metal sheet, the lake's bed and water are water, every other ground sounds like the street.
FootstepSurface SurfaceOfMaterial(const std::string& materialName);
/// The two footstep clips of a surface, played in turn.
std::vector<engine::ClipRef> FootstepClips(FootstepSurface surface);

/// Hands the hero the footsteps of the ground under his feet, as his surface sensor sees it: the
/// clips change only when the ground under him changes.
class HeroFootsteps : public engine::Component {
  public:
    engine::Ref<Game::Character::Player> player;
    engine::Ref<Game::Character::SurfaceSensor> sensor;

    void OnPhysicsStep() override;
    FootstepSurface surface() const { return surface_; }

  private:
    FootstepSurface GroundSurface();

    engine::Ref<engine::Collider> ground_;
    FootstepSurface groundSurface_ = FootstepSurface::Asphalt;
    FootstepSurface surface_ = FootstepSurface::Asphalt;
};

/// The hero's own source (his guns, reload, footsteps, the wind of his flight) as an in-game
/// sound, and the clips he plays on it.
void AddHeroSounds(engine::GameObject& hero, Game::Character::Player& player);
/// The footsteps that follow the ground, once his surface sensor exists.
void AddHeroFootsteps(engine::GameObject& hero, Game::Character::Player& player,
                      Game::Character::SurfaceSensor& sensor);

}  // namespace content
