/*
 * Checks that the hero's left hand holds the grip of the gun he has out. A grip point on the gun
 * finds the hand handler on the player, switches its IK on while the gun is shown, and moves the
 * handler's hand target, or its elbow hint, to the gun each frame. The handler then pulls the hand
 * bone to that target while the hero aims. Some tests follow the whole chain down to the bone;
 * others stop at the handler's flag and target. The grip is created bare in the fixture, so each
 * test can arrange the handler and the guns before adding the point.
 */
#include <gtest/gtest.h>

#include "engine/anim/Pose.h"
#include "support/HeroRig.h"
#include "weapons/IKPointOnGun.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/ShootinIKHandler.h"

using engine::GameObject;
using engine::Vector3;
using Game::Weapons::ShootinIKHandler;
using IKanimations::IKPointOnGun;
using testing_support::HeroRig;

namespace {

/// The rig's hero with a left arm on his spine (three 0.3 m bones pointing right), an IK pass on
/// his animator, the hand handler with its target, and a grip on his pistol within reach.
struct LeftHandIKTest : ::testing::Test {
    HeroRig rig;
    engine::Transform* hand = nullptr;
    ShootinIKHandler* handler = nullptr;
    GameObject* grip = nullptr;

    LeftHandIKTest() {
        engine::Animator& animator = *rig.driver->MainAnimator.Get();
        animator.controller()->layer(0).ikPass = true;
        engine::Transform* spine = engine::FindBone(animator.transform(), "spine");
        GameObject& upper = spine->gameObject().CreateChild("upper_arm.L");
        // Each bone is offset 0.3 m from its parent, so the hand can reach at most 0.6 m from the
        // upper arm. A grip placed further away could not be met.
        upper.transform().SetLocalPosition({0.3f, 0.f, 0.f});
        GameObject& fore = upper.CreateChild("forearm.L");
        fore.transform().SetLocalPosition({0.3f, 0.f, 0.f});
        GameObject& palm = fore.CreateChild("hand.L");
        palm.transform().SetLocalPosition({0.3f, 0.f, 0.f});
        hand = &palm.transform();

        GameObject& hero = rig.player->gameObject();
        handler = &hero.AddComponent<ShootinIKHandler>();
        handler->leftIKHandTarget = &hero.CreateChild("LeftHandTarget").transform();
        // The pistol is made current and shown directly, without going through a weapon switch, so
        // that it is already out when a grip point is added to it.
        rig.weapons->currentWeapon = rig.pistol;
        rig.pistol->gameObject().SetActive(true);
        grip = &rig.pistol->gameObject().CreateChild("Grip");
        grip->transform().SetLocalPosition({0.5f, 1.5f, 0.3f});
    }
};

TEST_F(LeftHandIKTest, WhileAimingTheLeftHandHoldsTheGrip) {
    grip->AddComponent<IKPointOnGun>();
    rig.Frames(5);
    ASSERT_FALSE(rig.driver->IsAming());
    const Vector3 resting = hand->position();
    // Proves that the resting hand is well away from the grip. Without this, the 2 cm check after
    // aiming could pass with the IK doing nothing.
    EXPECT_GT(glm::distance(resting, grip->transform().position()), 0.1f)
        << "not aiming: the arm hangs as posed";

    rig.Frames(10, {.aim = true});
    ASSERT_TRUE(rig.driver->IsAming());
    EXPECT_TRUE(handler->DoIKAnimation);
    EXPECT_LT(glm::distance(hand->position(), grip->transform().position()), 0.02f);
}

TEST_F(LeftHandIKTest, TheGripSwitchesTheHandOnWhileShown) {
    IKPointOnGun& point = grip->AddComponent<IKPointOnGun>();
    // The point finds the handler and its target as soon as it is added, before a frame has run.
    // Only the target's position has to wait for the next frame.
    EXPECT_EQ(point.IKHandler.Get(), handler);
    EXPECT_EQ(point.LeftHandTargetOnPlayer.Get(), handler->leftIKHandTarget.Get());
    EXPECT_TRUE(handler->DoIKAnimation);
    rig.Frames(1);
    EXPECT_EQ(handler->leftIKHandTarget.Get()->position(), grip->transform().position());

    // The grip is switched off through its parent, as happens when a gun is put away.
    rig.pistol->gameObject().SetActive(false);
    EXPECT_FALSE(handler->DoIKAnimation);
}

TEST_F(LeftHandIKTest, SwappingGunsKeepsTheHandOnTheNewOne) {
    IKPointOnGun& old = grip->AddComponent<IKPointOnGun>();
    GameObject& rifle = rig.player->gameObject().CreateChild("Rifle");
    GameObject& rifleGrip = rifle.CreateChild("Grip");
    rifleGrip.transform().SetLocalPosition({0.4f, 1.5f, 0.4f});
    // Hidden before its grip point is added, so that the rifle does not claim the hand until it is
    // shown.
    rifle.SetActive(false);
    rifleGrip.AddComponent<IKPointOnGun>();

    // The new gun is shown before the old one is put away.
    rifle.SetActive(true);
    // For a moment both grips are active. The old one, leaving last, must not switch off the IK
    // that the new one now relies on; only when the rifle goes as well may the flag drop.
    old.gameObject().SetActive(false);
    EXPECT_TRUE(handler->DoIKAnimation);
    rig.Frames(1);
    EXPECT_EQ(handler->leftIKHandTarget.Get()->position(), rifleGrip.transform().position());

    rifle.SetActive(false);
    EXPECT_FALSE(handler->DoIKAnimation);
}

TEST_F(LeftHandIKTest, WithoutAHandTargetTheHintFollowsTheGun) {
    GameObject& hint = rig.player->gameObject().CreateChild("ElbowHint");
    // The handler is changed before the point is added, because the point picks up its references
    // from it at that moment.
    handler->leftIKHandTarget.Reset();
    handler->leftIKHandHint = &hint.transform();
    GameObject& gunHint = rig.pistol->gameObject().CreateChild("GunHint");
    gunHint.transform().SetLocalPosition({0.2f, 1.2f, -0.3f});
    IKPointOnGun& point = grip->AddComponent<IKPointOnGun>();
    point.LeftHandHintOnWeapon = &gunHint.transform();
    rig.Frames(1);
    EXPECT_EQ(hint.transform().position(), gunHint.transform().position());
}

}  // namespace
