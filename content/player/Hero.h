#pragma once
#include <cstdint>

#include "content/character/HumanoidModel.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

/// The hero's colours: an orange jacket that stands out in the grey streets.
HumanoidLook HeroLook();

/// Layers the hero stands on: the street, the static city, and movable things.
std::int32_t HeroGroundLayerMask();

/// What the hero's recipe made beside the hero: the template of his own ragdoll, kept for the
/// player registry and destroyed with the hero, so loading the scene again makes no copies.
class HeroContent : public engine::Component {
  public:
    engine::Ref<engine::GameObject> RagdollTemplate;
    void OnDestroy() override;
};

/// Builds the hero "Player" (tag "Player", layer "Character") standing at `position`: a 75 kg
/// Rigidbody turning only about y, a capsule 1.8 m high and 0.3 m in radius, the player
/// controller with its locomotion driver (ground layers HeroGroundLayerMask), weapons (the
/// fists), footstep and splash sounds and a switched-off navigation agent, his initializer and
/// his descriptor for the player registry, a ground and water sensor child "SurfaceSensor", and
/// the model child "Model" carrying the Animator with the hero's controller, advanced in the
/// physics step, over the humanoid model; HeroAnimationEvents there hands the clips' events to
/// the driver. The template of his ragdoll ("HeroRagdoll") is made beside him, given to his
/// descriptor and kept in his HeroContent.
engine::GameObject& BuildHero(engine::World& world, const engine::Vector3& position);

}  // namespace content
