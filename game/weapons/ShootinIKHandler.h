#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
namespace Game::Character::CharacterController {
class AnimationController;
}

namespace IKanimations {
class IKPointOnGun;
}

namespace Game::Weapons {

/// The character's left hand on a two-handed gun: while aiming, the animator's IK pass puts the
/// left hand on leftIKHandTarget and bends the elbow toward leftIKHandHint.
class ShootinIKHandler : public engine::Component, public Game::Core::SceneSingleton<ShootinIKHandler> {
  public:
    static constexpr const char* ClassName = "ShootinIKHandler";

    engine::Ref<engine::Animator> anim;
    float ikWeightHand = 1.f;
    float ikWeightElbow = 1.f;
    bool DoIKAnimation = false;
    engine::Ref<engine::Transform> leftIKHandTarget, leftIKHandHint;
    engine::Ref<Character::CharacterController::AnimationController> animationController;

    /// Switches the hand on for `gun`, which then holds it until it lets go.
    void TakeHand(const IKanimations::IKPointOnGun& gun);
    /// Switches the hand off, unless another gun has taken it since `gun` did (a weapon swap
    /// may show the new gun before it hides the old one).
    void ReleaseHand(const IKanimations::IKPointOnGun& gun);

    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }
    /// The animator's IK pass.
    void OnAnimatorIK(int layer);

  private:
    engine::Ref<const IKanimations::IKPointOnGun> holder;
};

}  // namespace Game::Weapons
