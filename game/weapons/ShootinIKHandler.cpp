/*
 * Puts the character's left hand on the gun during the animator's IK pass. A gun takes the hand
 * with TakeHand and gives it back with ReleaseHand; these set the flag that OnAnimatorIK checks
 * before it writes goals. Neither touches the target or hint, which are read afresh in each pass.
 */
#include "weapons/ShootinIKHandler.h"

#include "character/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/IKPointOnGun.h"

namespace Game::Weapons {

void ShootinIKHandler::OnCreate() {
    RegisterInstance(*this);
    if (!animationController.Get())
        animationController = GetComponent<Character::CharacterController::AnimationController>();
    // Needs the controller resolved above, since its MainAnimator is preferred to one found among
    // the children.
    if (!anim.Get()) {
        auto* driver = animationController.Get();
        anim = driver && driver->MainAnimator.Get() ? driver->MainAnimator.Get()
                                                    : GetComponentInChildren<engine::Animator>(true);
    }
    if (engine::Animator* animator = anim.Get())
        animator->animatorIK.Add(this, &ShootinIKHandler::OnAnimatorIK);
}

void ShootinIKHandler::TakeHand(const IKanimations::IKPointOnGun& gun) {
    holder = &gun;
    DoIKAnimation = true;
}

void ShootinIKHandler::ReleaseHand(const IKanimations::IKPointOnGun& gun) {
    // If gun B takes the hand before gun A lets go, the holder is B and A's release changes
    // nothing. With no holder, a release from either goes through.
    if (holder.Get() && holder.Get() != &gun) return;
    holder.Reset();
    DoIKAnimation = false;
}

void ShootinIKHandler::OnAnimatorIK(int) {
    engine::Animator* animator = anim.Get();
    const auto* driver = animationController.Get();
    if (!DoIKAnimation || !animator || !driver || !driver->IsAming()) return;
    if (const engine::Transform* target = leftIKHandTarget.Get()) {
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, ikWeightHand);
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, target->position());
        animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, target->rotation());
    }
    if (const engine::Transform* hint = leftIKHandHint.Get()) {
        animator->SetIKHintPositionWeight(engine::AvatarIKHint::LeftElbow, ikWeightElbow);
        animator->SetIKHintPosition(engine::AvatarIKHint::LeftElbow, hint->position());
    }
}

}  // namespace Game::Weapons
