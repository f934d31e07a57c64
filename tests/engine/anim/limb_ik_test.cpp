/*
 * Checks two-bone limb solving, first by calling SolveLimb on a hand-built arm, then through an
 * Animator. The direct tests fill a LimbGoal with targets and weights, solve once and read the
 * transforms back. The animator test sets its goal from the IK callback during a world step, so it
 * also covers when the limb is solved and how long a goal lasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LimbIK.h"
#include "engine/scene/GameObject.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using engine::GameObject;
using engine::LimbBones;
using engine::LimbGoal;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

/// A left arm lying straight along +x from the origin: upper arm and forearm 1 m each.
struct Arm {
    GameObject* body = nullptr;
    // Borrowed from the world that created them, which must outlive this struct.
    engine::Transform *shoulder = nullptr, *elbow = nullptr, *hand = nullptr;

    // Parents come before children, and each offset is local, so the hand starts at (2, 0, 0) in
    // world space.
    explicit Arm(TestWorld& world) {
        body = &world.CreateObject("Body");
        shoulder = &world.CreateObject("upper_arm.L", &body->transform()).transform();
        elbow = &world.CreateObject("forearm.L", shoulder).transform();
        elbow->SetLocalPosition({1.f, 0.f, 0.f});
        hand = &world.CreateObject("hand.L", elbow).transform();
        hand->SetLocalPosition({1.f, 0.f, 0.f});
    }
    LimbBones Bones() const {
        LimbBones bones;
        bones.root = shoulder;
        bones.middle = elbow;
        bones.end = hand;
        return bones;
    }
};

float Distance(const Vector3& a, const Vector3& b) {
    return glm::distance(a, b);
}

struct BendCase {
    std::string name;
    Vector3 hint;
    // With 1 m bones and a goal at (1, 1, 0), the elbow has just two places in the xy plane, (1,
    // 0, 0) and (0, 1, 0); the hint picks one.
    Vector3 elbow;
};

class LimbBend : public ::testing::TestWithParam<BendCase> {
  protected:
    // Declared before the arm because members are initialised in order and the arm is built from
    // the world.
    TestWorld world;
    Arm arm{world};
};

TEST_P(LimbBend, TheHandReachesTheGoalAndTheElbowBendsTowardTheHint) {
    LimbGoal goal;
    goal.position = {1.f, 1.f, 0.f};
    goal.positionWeight = 1.f;
    goal.hintPosition = GetParam().hint;
    goal.hintWeight = 1.f;
    engine::SolveLimb(arm.Bones(), goal);

    EXPECT_LT(Distance(arm.hand->position(), goal.position), 1e-4f);
    EXPECT_LT(Distance(arm.elbow->position(), GetParam().elbow), 1e-4f);
    // Solving may only rotate the bones: a changed distance here would mean the upper arm was
    // stretched.
    EXPECT_NEAR(Distance(arm.shoulder->position(), arm.elbow->position()), 1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Hints, LimbBend,
                         ::testing::Values(BendCase{"HintBelow", {2.f, -1.f, 0.f}, {1.f, 0.f, 0.f}},
                                           BendCase{"HintAbove", {-1.f, 2.f, 0.f}, {0.f, 1.f, 0.f}}),
                         testing_support::ByName{});

TEST(LimbIKTest, AGoalOutOfReachStretchesTheArmTowardIt) {
    TestWorld world;
    Arm arm(world);
    LimbGoal goal;
    goal.position = {0.f, 10.f, 0.f};
    goal.positionWeight = 1.f;
    engine::SolveLimb(arm.Bones(), goal);
    // The goal is 10 m away but the arm is 2 m long, so the hand ends at y = 2, straight above the
    // shoulder.
    EXPECT_NEAR(arm.hand->position().y, 2.f, 1e-2f);
    EXPECT_NEAR(arm.hand->position().x, 0.f, 1e-2f);
}

TEST(LimbIKTest, WeightsBlendFromTheAnimatedPose) {
    TestWorld world;
    Arm arm(world);
    LimbGoal goal;
    goal.position = {0.f, 0.f, 0.f};  // the shoulder itself: unreachable inside
    goal.positionWeight = 0.f;
    goal.rotation = engine::Euler({0.f, 90.f, 0.f});
    goal.rotationWeight = 0.5f;
    engine::SolveLimb(arm.Bones(), goal);
    // Compared exactly, since a zero position weight must leave the hand where it was even though
    // its rotation is being blended.
    EXPECT_EQ(arm.hand->position(), Vector3(2.f, 0.f, 0.f)) << "no position weight: the arm stays";
    EXPECT_NEAR(engine::EulerAngles(arm.hand->rotation()).y, 45.f, 1e-2f);

    goal.position = {1.f, 1.f, 0.f};
    goal.positionWeight = 0.5f;  // halfway from (2, 0) toward (1, 1)
    // Starts from the pose the first call left, with the hand still at (2, 0, 0); the half weight
    // counts from there.
    engine::SolveLimb(arm.Bones(), goal);
    EXPECT_LT(Distance(arm.hand->position(), {1.5f, 0.5f, 0.f}), 1e-4f);
}

TEST(LimbIKTest, AMissingBoneLeavesTheLimbAlone) {
    TestWorld world;
    Arm arm(world);
    LimbBones bones = arm.Bones();
    // Clears the reference in this copy only; the elbow object stays in the scene.
    bones.middle.Reset();
    LimbGoal goal;
    goal.position = {1.f, 1.f, 0.f};
    goal.positionWeight = 1.f;
    engine::SolveLimb(bones, goal);
    EXPECT_EQ(arm.hand->position(), Vector3(2.f, 0.f, 0.f));
}

/// Sets the left hand's goal in the animator's IK pass while `reach` is on.
struct HandReacher : engine::Component {
    engine::Animator* animator = nullptr;
    bool reach = true;
    // Call before the first step, or no goal is set in that step's IK pass.
    void Hook(engine::Animator& a) {
        animator = &a;
        a.animatorIK.Add(this, &HandReacher::OnIK);
    }
    // Goals are set anew on each call because the animator drops them between passes. With `reach`
    // off the callback still runs but leaves the goal unset.
    void OnIK(int) {
        if (!reach) return;
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.f);
        animator->SetIKPosition(AvatarIKGoal::LeftHand, {1.f, 1.f, 0.f});
        animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 1.f);
        animator->SetIKHintPosition(AvatarIKHint::LeftElbow, {2.f, -1.f, 0.f});
    }
};

TEST(LimbIKTest, TheAnimatorBendsTheLimbAfterItsIKCallbackAndForgetsTheGoalNextTime) {
    TestWorld world;
    Arm arm(world);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddLayer("Base").AddState("Idle");
    // Asks for the IK callback on this layer. Idle has no clip, so any bend in the arm comes from
    // the goal.
    controller->layer(0).ikPass = true;
    // Nothing hands the animator a LimbBones here: it has to find the limb under the body by
    // itself.
    auto& animator = arm.body->AddComponent<engine::Animator>(controller);
    auto& reacher = arm.body->AddComponent<HandReacher>();
    reacher.Hook(animator);

    world.Step(1);
    EXPECT_LT(Distance(arm.hand->position(), {1.f, 1.f, 0.f}), 1e-4f);
    EXPECT_EQ(animator.GetIKGoal(AvatarIKGoal::LeftHand).positionWeight, 1.f);
    // Only the left hand was given a goal, so the right one must still read zero.
    EXPECT_EQ(animator.GetIKGoal(AvatarIKGoal::RightHand).positionWeight, 0.f);

    reacher.reach = false;
    world.Step(1);
    // No code reset the weight, so the animator itself must have cleared the earlier goal.
    EXPECT_EQ(animator.GetIKGoal(AvatarIKGoal::LeftHand).positionWeight, 0.f);
}

}  // namespace
