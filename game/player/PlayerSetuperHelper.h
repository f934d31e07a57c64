#pragma once
#include <vector>

#include "camera/modes/Modes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "input/ControlsType.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {
class Player;
class PlayerInitializer;
namespace CharacterController {
class AnimationController;
}
}  // namespace Game::Character

namespace Game::GlobalComponent {

/// What the player registry needs to know of one player model: its parts, its camera mode, its
/// abilities and its ragdoll. One on the root of every player model.
class PlayerSetuperHelper : public engine::Component {
  public:
    /// The model's parts; each is looked up on this object when not set.
    engine::Ref<Character::Player> PlayerScript;
    engine::Ref<Weapons::WeaponController> WeaponController;
    engine::Ref<Character::CharacterController::AnimationController> AnimationController;
    engine::Ref<Character::PlayerInitializer> Initializer;
    /// The camera mode this model is followed with; default third person.
    Character::Modes::Type CameraModeType = Character::Modes::Type::ThirdPerson;
    /// Abilities whose on-screen buttons the model shows.
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    /// The vehicle control panels that show a transform button; empty for a model that cannot
    /// transform.
    std::vector<UI::ControlsType> TransformationControlsPanels;
    /// The template of the model's own ragdoll; none for a model without one.
    engine::Ref<engine::GameObject> RagdollTemplate;

    /// Fills the unset part links from this object.
    void FindParts();
    void OnCreate() override { FindParts(); }
};

}  // namespace Game::GlobalComponent
