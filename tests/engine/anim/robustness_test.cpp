#include <gtest/gtest.h>

#include "AnimRig.h"
#include "support/LogCapture.h"

using namespace engine;
using anim_test::Hold;
using anim_test::Rig;
using anim_test::Yaw;
using testing_support::TestWorld;

namespace {

// Content mistakes (a transition to a missing state, a condition on a missing parameter, a clip
// for a missing bone) are logged; the rest of the controller still plays.
TEST(RobustnessTest, ABrokenControllerIsLoggedAndTheRestPlays) {
    testing_support::LogCapture log;
    TestWorld world;
    Rig rig(world);
    auto clip = std::make_shared<AnimationClip>("mixed");
    clip->AddEulerKey("spine", 0.f, {0.f, 30.f, 0.f}).AddEulerKey("tail", 0.f, {0.f, 30.f, 0.f});
    auto ctrl = std::make_shared<AnimatorController>("Broken");
    ctrl->AddParameter("Go", AnimatorParameterType::Bool);
    AnimatorState& idle = ctrl->AddLayer("Base").AddState("Idle", clip);
    idle.AddTransition("Nowhere").When(AnimatorConditionMode::If, "Go").Duration(0.f);
    idle.AddTransition("Idle").When(AnimatorConditionMode::If, "Gone").Duration(0.f);
    idle.AddTransition("Idle");  // neither conditions nor exit time: would fire every update
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    a.SetBool("Go", true);

    world.Step(5, 0.1f);

    EXPECT_TRUE(log.Contains("'Nowhere'"));
    EXPECT_TRUE(log.Contains("'Gone'"));
    EXPECT_TRUE(log.Contains("neither conditions nor exit time"));
    EXPECT_TRUE(log.Contains("1 of 2 bones not found"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(Yaw(rig.spine->localRotation()), 30.f, 0.01f);
}

// A bone destroyed under a playing animator is skipped from then on (under AddressSanitizer a
// write through a stale pointer would be reported).
TEST(RobustnessTest, ADestroyedBoneIsSkipped) {
    TestWorld world;
    Rig rig(world);
    auto clip = std::make_shared<AnimationClip>("both");
    clip->AddEulerKey("spine", 0.f, {0.f, 30.f, 0.f}).AddEulerKey("arm", 0.f, {0.f, 30.f, 0.f});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddLayer("Base").AddState("Idle", clip);
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    world.Step(1);

    world.Destroy(rig.arm->gameObject());
    world.Step(3);

    EXPECT_NEAR(Yaw(rig.spine->localRotation()), 30.f, 0.01f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 4.f * 0.02f, 1e-4f);
}

TEST(RobustnessTest, ClipInfoListsTheClipsOfTheCurrentStateByWeight) {
    TestWorld world;
    Rig rig(world);
    auto slow = Hold("slow", "hips", 0.f, 2.f);
    auto fast = Hold("fast", "hips", 0.f, 1.f);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Forward", AnimatorParameterType::Float);
    ctrl->AddLayer("Base").AddBlendTree("Move", "Forward").AddBlendChild(slow, 0.f).AddBlendChild(fast, 1.f);
    auto& a = rig.body->AddComponent<Animator>(ctrl);

    a.SetFloat("Forward", 0.25f);
    auto clips = a.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].clip, slow);
    EXPECT_FLOAT_EQ(clips[0].weight, 0.75f);
    // The state's pass is the children's lengths by weight.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.75f);
    EXPECT_TRUE(a.GetCurrentAnimatorClipInfo(3).empty());
}

}  // namespace
