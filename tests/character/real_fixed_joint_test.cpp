#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "character/RealFixedJoint.h"
#include "engine/scene/GameObject.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Game::GlobalComponent::RealFixedJoint;

namespace {

constexpr float kUpperArm = 0.3f;
constexpr float kForearm = 0.25f;
constexpr float kArm = kUpperArm + kForearm;

/// Stands in for the animator: writes the arm's "animated" pose every frame, before the late
/// frame, as an animator's update does.
class PoseWriter : public engine::Component {
  public:
    engine::Ref<Transform> upperArm;
    engine::Ref<Transform> forearm;
    Quaternion upperArmPose = engine::Euler(10.f, 20.f, 30.f);
    Quaternion forearmPose = engine::Euler(-40.f, 0.f, 15.f);
    // Rewriting both rotations each frame keeps one frame's solve from becoming the next frame's
    // input. The Refs give null once a bone is destroyed, which the missing-bone cases rely on.
    void OnFrame() override {
        if (Transform* t = upperArm.Get()) t->SetLocalRotation(upperArmPose);
        if (Transform* t = forearm.Get()) t->SetLocalRotation(forearmPose);
    }
};

/// Bones along their local y, as the rig's bones are: "upper_arm.R" at the shoulder,
/// "forearm.R" kUpperArm further, "hand.R" kForearm beyond that.
struct Arm {
    Transform* model = nullptr;
    Transform* upperArm = nullptr;
    Transform* forearm = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    RealFixedJoint* joint = nullptr;
    PoseWriter* pose = nullptr;

    Vector3 Shoulder() const { return upperArm->position(); }
};

// Builds the rig under a model placed at `at`, which puts the shoulder at `at` + (0.2, 1.4, 0)
// while the model is unrotated. The target has no parent, so turning the model does not carry it
// along. All offsets are zeroed and the blend is full, so a test sees the bare solve unless it
// changes a setting.
Arm BuildArm(engine::World& world, Vector3 at) {
    Arm arm;
    arm.model = &world.CreateObject("Model").transform();
    arm.model->SetPosition(at);
    arm.upperArm = &world.CreateObject("upper_arm.R", arm.model).transform();
    arm.upperArm->SetLocalPosition({0.2f, 1.4f, 0.f});
    arm.forearm = &world.CreateObject("forearm.R", arm.upperArm).transform();
    arm.forearm->SetLocalPosition({0.f, kUpperArm, 0.f});
    arm.hand = &world.CreateObject("hand.R", arm.forearm).transform();
    arm.hand->SetLocalPosition({0.f, kForearm, 0.f});
    arm.target = &world.CreateObject("Target").transform();

    arm.pose = &arm.model->gameObject().AddComponent<PoseWriter>();
    arm.pose->upperArm = arm.upperArm;
    arm.pose->forearm = arm.forearm;
    arm.joint = &arm.upperArm->gameObject().AddComponent<RealFixedJoint>();
    arm.joint->Forearm = arm.forearm;
    arm.joint->Hand = arm.hand;
    arm.joint->Target = arm.target;
    arm.joint->OfsetRotation = {0.f, 0.f, 0.f};
    arm.joint->ForearmOfsetRotation = {0.f, 0.f, 0.f};
    arm.joint->HandOfsetRotation = {0.f, 0.f, 0.f};
    arm.joint->Transition = 1.f;
    return arm;
}

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because q and -q are the same rotation. The dot product is the
    // cosine of half the angle between them, so this tolerance lets through about half a degree.
    return std::abs(glm::dot(a, b)) > 1.f - 1e-5f;
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

class ArmFixture : public ::testing::Test {
  protected:
    testing_support::TestWorld world;
};

struct ReachCase {
    std::string name;
    /// Target from the shoulder, metres.
    Vector3 offset;
};

// All the offsets lie between 0.05 m, the folded arm, and 0.45 m, where the stretched arm stops.
// The shortest is about 0.067 m and the longest 0.42 m.
class ArmReach : public ArmFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ArmReach, TheHandReachesATargetWithinReachEveryFrame) {
    Arm arm = BuildArm(world, {1.f, 0.f, -2.f});
    world.Step(1);
    arm.target->SetPosition(arm.Shoulder() + GetParam().offset);
    // Several frames are checked because the animated pose is written back before each solve; the
    // hand has to return to the target every time, without drifting.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1);
        EXPECT_NEAR(glm::distance(arm.hand->position(), arm.target->position()), 0.f, 1e-3f)
            << "frame " << frame;
    }
    // The elbow is still one upper arm's length from the shoulder, so the reach came from turning
    // the bones and not from moving them apart.
    EXPECT_NEAR(glm::distance(arm.forearm->position(), arm.Shoulder()), kUpperArm, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ArmReach,
                         ::testing::Values(ReachCase{"Ahead", {0.1f, -0.1f, 0.35f}},
                                           ReachCase{"OutToTheSide", {0.4f, 0.05f, 0.f}},
                                           ReachCase{"StraightUp", {0.f, 0.42f, 0.f}},
                                           ReachCase{"StraightDown", {0.f, -0.3f, 0.f}},
                                           ReachCase{"Behind", {-0.1f, 0.f, -0.2f}},
                                           ReachCase{"CloseToTheShoulder", {0.06f, 0.f, 0.03f}}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST_F(ArmFixture, BeyondReachTheArmStretchesTowardTheTargetWithTheElbowKept) {
    Arm arm = BuildArm(world, {});
    world.Step(1);
    const Vector3 toward = glm::normalize(Vector3(0.3f, 0.2f, 1.f));
    arm.target->SetPosition(arm.Shoulder() + toward * 5.f);
    world.Step(1);
    // The arm stops 0.1 m short of its full 0.55 m. With sides of 0.3 and 0.25 and the hand 0.45 m
    // away, the elbow keeps an inner angle of about 109 degrees instead of straightening to 180.
    const Vector3 expected = arm.Shoulder() + toward * (kArm - 0.1f);
    EXPECT_NEAR(glm::distance(arm.hand->position(), expected), 0.f, 1e-3f);
}

TEST_F(ArmFixture, ATargetTheBonesCannotFoldToGetsTheClosestFoldedPose) {
    Arm arm = BuildArm(world, {});
    world.Step(1);
    // Folded flat, the hand is kUpperArm - kForearm from the shoulder; a target nearer than that
    // has no shoulder angle.
    const Vector3 toward = glm::normalize(Vector3(1.f, 0.f, 1.f));
    // At 0.02 m the law of cosines asks for a shoulder cosine of (0.09 + 0.0004 - 0.0625) / 0.012,
    // about 2.3, which no angle has. The hand is expected at 0.05 m in the target's direction
    // instead.
    arm.target->SetPosition(arm.Shoulder() + toward * 0.02f);
    world.Step(1);
    EXPECT_TRUE(Finite(arm.upperArm->rotation()));
    EXPECT_TRUE(Finite(arm.forearm->rotation()));
    EXPECT_NEAR(glm::distance(arm.hand->position(), arm.Shoulder() + toward * (kUpperArm - kForearm)), 0.f,
                1e-3f);
}

TEST_F(ArmFixture, ATargetAtTheShoulderLeavesFiniteBonesAndTheArmFolded) {
    Arm arm = BuildArm(world, {});
    world.Step(1);
    // A twist turns about the line from shoulder to target, and here that line has no length.
    // Setting one makes sure this step also leaves finite rotations.
    arm.joint->elbowAngle = 30.f;
    arm.target->SetPosition(arm.Shoulder());
    world.Step(2);
    EXPECT_TRUE(Finite(arm.upperArm->rotation()));
    EXPECT_TRUE(Finite(arm.forearm->rotation()));
    // With no direction to the target, only the hand's distance from the shoulder is fixed: 0.3 -
    // 0.25 = 0.05 m.
    EXPECT_NEAR(glm::distance(arm.hand->position(), arm.Shoulder()), kUpperArm - kForearm, 1e-3f);
}

TEST_F(ArmFixture, TheElbowTwistKeepsTheHandOnTheTarget) {
    Arm twisted = BuildArm(world, {});
    // An untwisted arm in the same world serves as the reference. It stands 5 m away and gets the
    // same offset from its own shoulder, so the twist is the only difference.
    Arm straight = BuildArm(world, {0.f, 0.f, 5.f});
    twisted.joint->elbowAngle = 60.f;
    world.Step(1);
    const Vector3 offset{0.25f, -0.1f, 0.2f};
    twisted.target->SetPosition(twisted.Shoulder() + offset);
    straight.target->SetPosition(straight.Shoulder() + offset);
    world.Step(1);
    EXPECT_NEAR(glm::distance(twisted.hand->position(), twisted.target->position()), 0.f, 1e-3f);
    const Vector3 elbowTwisted = twisted.forearm->position() - twisted.Shoulder();
    const Vector3 elbowStraight = straight.forearm->position() - straight.Shoulder();
    // The part of each elbow vector along the line to the target is the same in both arms and
    // would shrink the measured angle. Taking it out leaves the two directions across the line,
    // which differ by exactly the twist.
    EXPECT_NEAR(engine::Angle(
                    elbowTwisted - glm::dot(elbowTwisted, glm::normalize(offset)) * glm::normalize(offset),
                    elbowStraight - glm::dot(elbowStraight, glm::normalize(offset)) * glm::normalize(offset)),
                60.f, 0.1f)
        << "the elbow swings 60 degrees about the line to the target";
}

struct BlendCase {
    float transition;
    float weight;  // the blend it gives
};

class ArmBlend : public ArmFixture, public ::testing::WithParamInterface<BlendCase> {};

// The second arm, left at full blend, supplies the solved pose. Both arms have the same shape and
// the same target offset, so its local rotations can be used as the far end of the slerp, with the
// animated pose as the near end.
TEST_P(ArmBlend, TheSolvedPoseIsBlendedOverTheAnimatedOne) {
    Arm solved = BuildArm(world, {});
    Arm blended = BuildArm(world, {0.f, 0.f, 5.f});
    blended.joint->Transition = GetParam().transition;
    world.Step(1);
    const Vector3 offset{0.2f, 0.1f, 0.3f};
    solved.target->SetPosition(solved.Shoulder() + offset);
    blended.target->SetPosition(blended.Shoulder() + offset);
    world.Step(1);
    const float w = GetParam().weight;
    EXPECT_TRUE(SameRotation(blended.upperArm->localRotation(),
                             glm::slerp(blended.pose->upperArmPose, solved.upperArm->localRotation(), w)));
    EXPECT_TRUE(SameRotation(blended.forearm->localRotation(),
                             glm::slerp(blended.pose->forearmPose, solved.forearm->localRotation(), w)));
}

// Weights are held to 0 through 1: a transition of 1.5 acts as 1, and -1 acts as 0.
INSTANTIATE_TEST_SUITE_P(Weights, ArmBlend,
                         ::testing::Values(BlendCase{0.f, 0.f}, BlendCase{0.25f, 0.25f},
                                           BlendCase{0.5f, 0.5f}, BlendCase{1.f, 1.f}, BlendCase{1.5f, 1.f},
                                           BlendCase{-1.f, 0.f}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                             return "Transition" + testing_support::NamePart(info.param.transition);
                         });

// With no blend the solve contributes nothing, but the offsets still apply. The root is turned to
// its offset while the joint works, so the test also checks that the model comes back to its own
// 30 degree rotation.
TEST_F(ArmFixture, WithoutBlendTheAnimatedPoseGetsOnlyTheOffsetsAndTheRootIsGivenBack) {
    Arm arm = BuildArm(world, {});
    arm.joint->RooTransform = arm.model;
    arm.joint->OfsetRotation = {90.f, 0.f, 0.f};
    arm.joint->ForearmOfsetRotation = {0.f, 0.f, 25.f};
    arm.joint->HandOfsetRotation = {15.f, 0.f, 0.f};
    arm.joint->Transition = 0.f;
    const Quaternion root = engine::Euler(0.f, 30.f, 0.f);
    arm.model->SetRotation(root);
    world.Step(1);
    arm.target->SetPosition(arm.Shoulder() + Vector3(0.2f, 0.1f, 0.3f));
    world.Step(1);
    EXPECT_TRUE(SameRotation(arm.model->rotation(), root));
    // HandOfsetRotation ends up on the upper arm here. It is added to the Euler angles rather than
    // multiplied on as a rotation, so (10, 20, 30) becomes (25, 20, 30).
    EXPECT_TRUE(
        SameRotation(arm.upperArm->localRotation(),
                     engine::Euler(engine::EulerAngles(arm.pose->upperArmPose) + Vector3(15.f, 0.f, 0.f))));
    // The same kind of sum for the forearm: (-40, 0, 15) plus (0, 0, 25) gives (-40, 0, 40).
    EXPECT_TRUE(
        SameRotation(arm.forearm->localRotation(),
                     engine::Euler(engine::EulerAngles(arm.pose->forearmPose) + Vector3(0.f, 0.f, 25.f))));
}

TEST_F(ArmFixture, TheSolveRunsInTheRootsOffsetFrame) {
    // With the root already at its offset rotation the solve and the restore agree, so the hand
    // reaches the target in the world.
    Arm arm = BuildArm(world, {});
    arm.joint->RooTransform = arm.model;
    arm.joint->OfsetRotation = {0.f, 90.f, 0.f};
    // The model has to be turned before the target is placed, because the shoulder sits 0.2 m to
    // its side and moves with the turn.
    arm.model->SetRotation(engine::Euler(0.f, 90.f, 0.f));
    world.Step(1);
    arm.target->SetPosition(arm.Shoulder() + Vector3(0.2f, 0.1f, 0.3f));
    world.Step(1);
    EXPECT_NEAR(glm::distance(arm.hand->position(), arm.target->position()), 0.f, 1e-3f);
    EXPECT_TRUE(SameRotation(arm.model->rotation(), engine::Euler(0.f, 90.f, 0.f)));
}

// The first three leave a reference unset from the start. The last two take the object away after
// a frame in which the joint had it.
enum class Missing { Forearm, Hand, Target, ForearmDestroyed, TargetDestroyed };

class ArmMissingBone : public ArmFixture, public ::testing::WithParamInterface<Missing> {};

// The target is well within reach, so a joint that solved anyway would visibly change the pose.
// Three steps show that the arm stays at rest, not just that the first frame is skipped.
TEST_P(ArmMissingBone, TheArmKeepsItsAnimatedPose) {
    Arm arm = BuildArm(world, {});
    arm.target->SetPosition(arm.Shoulder() + Vector3(0.2f, 0.1f, 0.3f));
    switch (GetParam()) {
        case Missing::Forearm:
            arm.joint->Forearm = nullptr;
            break;
        case Missing::Hand:
            arm.joint->Hand = nullptr;
            break;
        case Missing::Target:
            arm.joint->Target = nullptr;
            break;
        case Missing::ForearmDestroyed:
            world.Step(1);
            world.Destroy(arm.forearm->gameObject());
            break;
        case Missing::TargetDestroyed:
            world.Step(1);
            world.Destroy(arm.target->gameObject());
            break;
    }
    world.Step(3);
    EXPECT_TRUE(SameRotation(arm.upperArm->localRotation(), arm.pose->upperArmPose));
    // In that case the forearm no longer exists, and arm.forearm is a plain pointer to it.
    if (GetParam() != Missing::ForearmDestroyed) {
        EXPECT_TRUE(SameRotation(arm.forearm->localRotation(), arm.pose->forearmPose));
    }
}

INSTANTIATE_TEST_SUITE_P(Bones, ArmMissingBone,
                         ::testing::Values(Missing::Forearm, Missing::Hand, Missing::Target,
                                           Missing::ForearmDestroyed, Missing::TargetDestroyed),
                         [](const ::testing::TestParamInfo<Missing>& info) {
                             switch (info.param) {
                                 case Missing::Forearm:
                                     return std::string("NoForearm");
                                 case Missing::Hand:
                                     return std::string("NoHand");
                                 case Missing::Target:
                                     return std::string("NoTarget");
                                 case Missing::ForearmDestroyed:
                                     return std::string("ForearmDestroyed");
                                 case Missing::TargetDestroyed:
                                     return std::string("TargetDestroyed");
                             }
                             // Every enumerator returns above; this gives the lambda a result for
                             // any other value.
                             return std::string("Unknown");
                         });

TEST_F(ArmFixture, BonesGivenAfterStartAreMeasuredOnTheFirstSolve) {
    Arm arm = BuildArm(world, {});
    arm.joint->Hand = nullptr;
    world.Step(1);
    // With the hand unset there is nothing to measure the forearm to, so the length stays 0 after
    // the joint has started. The next solve has to notice this and measure before it uses the
    // lengths.
    EXPECT_EQ(arm.joint->ArmLength(), 0.f);
    arm.joint->Hand = arm.hand;
    // Straight ahead at 0.4 m, inside the 0.45 m that the arm reaches, so the hand can land on it
    // once the lengths are known.
    arm.target->SetPosition(arm.Shoulder() + Vector3(0.f, 0.f, 0.4f));
    world.Step(1);
    EXPECT_NEAR(arm.joint->UpperArmLength(), kUpperArm, 1e-5f);
    EXPECT_NEAR(arm.joint->ForearmLength(), kForearm, 1e-5f);
    EXPECT_NEAR(glm::distance(arm.hand->position(), arm.target->position()), 0.f, 1e-3f);
}

// The joint makes two helper objects, "JointStart" with "JointEnd" as its child. They are found by
// name, so the test builds a single arm.
TEST_F(ArmFixture, TheAimingFramesLiveAsLongAsTheJoint) {
    Arm arm = BuildArm(world, {});
    world.Step(1);
    engine::GameObject* start = world.Find("JointStart");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->transform().Find("JointEnd"), nullptr);
    // Destroys only the upper arm with its joint and leaves the model standing. The frames have to
    // go with the joint, or every arm removed would leave a pair behind in the world.
    world.Destroy(arm.upperArm->gameObject());
    world.Step(2);
    EXPECT_EQ(world.Find("JointStart"), nullptr);
}

}  // namespace
