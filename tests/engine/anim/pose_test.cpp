/*
 * Checks the pose and movement an Animator produces each step: blend trees, damped parameters,
 * cross-fades, masked layers, root motion and look-at. Most clips hold a bone at one fixed yaw, so
 * the yaw read back shows the weights directly. A test builds a controller, adds the animator,
 * sets parameters, steps the world and then reads transforms or deltas. Small components hook into
 * the move and IK callbacks to act or measure in the middle of a step.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"

using namespace engine;
using anim_test::Hold;
using anim_test::Rig;
using anim_test::Yaw;
using testing_support::TestWorld;

namespace {

struct BlendCase {
    const char* name;
    float value;
    // Linear between neighbours: -0.5 is halfway from -60 to 0, giving -30, and 0.25 is a quarter
    // of the way from 0 to 30, giving 7.5.
    float hipsYaw;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendTreeTest : public testing::TestWithParam<BlendCase> {};

// Children at -1, 0 and 1 hold the hips at -60, 0 and 30 degrees: the two children around the
// value share its weight, and past the ends the end child has it all.
TEST_P(BlendTreeTest, NeighboursShareTheWeightByTheParameter) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Turn", AnimatorParameterType::Float);
    ctrl->AddLayer("Base")
        .AddBlendTree("Locomotion", "Turn")
        .AddBlendChild(Hold("right", "hips", 30.f), 1.f)  // children in any order
        .AddBlendChild(Hold("left", "hips", -60.f), -1.f)
        .AddBlendChild(Hold("ahead", "hips", 0.f), 0.f);
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    // Set before the first step, so the first pose already uses this value and a single step is
    // enough.
    a.SetFloat("Turn", GetParam().value);
    world.Step(1);
    EXPECT_NEAR(Yaw(rig.hips->localRotation()), GetParam().hipsYaw, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Values, BlendTreeTest,
                         testing::Values(BlendCase{"AtAChild", 0.f, 0.f}, BlendCase{"HalfLeft", -0.5f, -30.f},
                                         BlendCase{"QuarterRight", 0.25f, 7.5f},
                                         BlendCase{"PastTheEnd", 3.f, 30.f},
                                         BlendCase{"BeforeTheStart", -3.f, -60.f}),
                         [](const testing::TestParamInfo<BlendCase>& info) {
                             return std::string(info.param.name);
                         });

// Four clips sit at the centre and at three points one unit away; the parameter pair is read as a
// direction and a reach.
TEST(BlendTreeTest, DirectionalChildrenShareByAngleAndTheCentreTakesTheRest) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("X", AnimatorParameterType::Float).AddParameter("Y", AnimatorParameterType::Float);
    ctrl->AddLayer("Base")
        .AddBlendTree("Strafe", "X", BlendTreeType::SimpleDirectional2D, "Y")
        .AddBlendChild(Hold("idle", "hips", 0.f), Vector2(0.f, 0.f))
        .AddBlendChild(Hold("forward", "hips", 40.f), Vector2(0.f, 1.f))
        .AddBlendChild(Hold("right", "hips", 80.f), Vector2(1.f, 0.f))
        .AddBlendChild(Hold("back", "hips", -40.f), Vector2(0.f, -1.f));
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    // Setting the parameters doesn't move bones by itself; the step between setting and reading
    // applies the new blend.
    auto yawAt = [&](float x, float y) {
        a.SetFloat("X", x);
        a.SetFloat("Y", y);
        world.Step(1);
        return Yaw(rig.hips->localRotation());
    };
    EXPECT_NEAR(yawAt(0.f, 1.f), 40.f, 0.2f);
    EXPECT_NEAR(yawAt(0.f, 0.5f), 20.f, 0.2f);  // half forward, half idle
    // (1, 1) points midway between forward and right, so 40 and 80 average to 60. Its length is
    // above 1, which leaves idle no share to pull the result down.
    EXPECT_NEAR(yawAt(1.f, 1.f), 60.f, 0.5f);   // between forward and right, at full reach
    EXPECT_NEAR(yawAt(0.f, 0.f), 0.f, 0.2f);
}

TEST(DampingTest, ADampedFloatApproachesItsTargetWithoutOvershootAndSettles) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Forward", AnimatorParameterType::Float);
    ctrl->AddLayer("Base").AddState("Idle");
    auto& a = rig.body->AddComponent<Animator>(ctrl);

    float previous = 0.f;
    for (int i = 0; i < 5; ++i) {  // 0.1 s: well on the way, not there
        // The time step is passed in, so each call moves the value on by 0.02 s and the world
        // needs no stepping.
        a.SetFloat("Forward", 1.f, 0.1f, 0.02f);
        // Strictly greater: each call must make some progress toward the target.
        EXPECT_GT(a.GetFloat("Forward"), previous);
        previous = a.GetFloat("Forward");
    }
    EXPECT_GT(previous, 0.4f);
    EXPECT_LT(previous, 0.95f);
    // Another 2 s, twenty times the damping time, is ample to settle; the check inside catches
    // even a brief overshoot.
    for (int i = 0; i < 100; ++i) {
        a.SetFloat("Forward", 1.f, 0.1f, 0.02f);
        EXPECT_LE(a.GetFloat("Forward"), 1.f);
    }
    EXPECT_NEAR(a.GetFloat("Forward"), 1.f, 1e-3f);

    a.SetFloat("Forward", -1.f, 0.f, 0.02f);  // no damping time: at once
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), -1.f);
}

TEST(CrossFadeTest, ACrossFadeBlendsTheBonesFromOneStateToTheOther) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Go", AnimatorParameterType::Trigger);
    AnimatorLayer& base = ctrl->AddLayer("Base");
    base.AddState("Low", Hold("low", "spine", 0.f))
        .AddTransition("High")
        .When(AnimatorConditionMode::If, "Go")
        .Duration(0.4f);
    base.AddState("High", Hold("high", "spine", 80.f));
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    world.Step(1, 0.1f);
    a.SetTrigger("Go");
    // This step takes the trigger but adds nothing to the fade: the two steps after it make 0.2 s
    // of 0.4 s, which is half-way.
    world.Step(1, 0.1f);  // the fade starts
    world.Step(2, 0.1f);  // half-way
    EXPECT_NEAR(Yaw(rig.spine->localRotation()), 40.f, 0.2f);
    world.Step(1, 0.1f);
    EXPECT_NEAR(Yaw(rig.spine->localRotation()), 60.f, 1.f);  // weighted sums are near-linear in angle
    // The fade's full 0.4 s have now passed, so High has all the weight and the transition must be
    // over.
    world.Step(1, 0.1f);
    EXPECT_NEAR(Yaw(rig.spine->localRotation()), 80.f, 0.2f);
    EXPECT_FALSE(a.IsInTransition(0));
}

// The base layer turns spine and head; an upper layer masked to the head overrides it by its
// weight, leaving the spine to the base.
TEST(LayerTest, AnOverrideLayerBlendsByItsWeightOnlyOnItsMaskedBones) {
    TestWorld world;
    Rig rig(world);
    auto both = std::make_shared<AnimationClip>("both");
    // One key per bone gives a constant pose, so the results depend on weights and masks, not on
    // time.
    both->AddEulerKey("spine", 0.f, {0.f, 10.f, 0.f}).AddEulerKey("head", 0.f, {0.f, 10.f, 0.f});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddLayer("Base").AddState("Stand", both);
    AnimatorLayer& upper = ctrl->AddLayer("Look", 0.5f);
    upper.mask = {"neck"};  // the neck's subtree: the head
    auto turned = std::make_shared<AnimationClip>("turned");
    // Keys the spine too, although the mask leaves it out; a mask that failed would show as a
    // spine yaw other than 10.
    turned->AddEulerKey("spine", 0.f, {0.f, 90.f, 0.f}).AddEulerKey("head", 0.f, {0.f, 90.f, 0.f});
    upper.AddState("Turned", turned);
    auto& a = rig.body->AddComponent<Animator>(ctrl);

    world.Step(1);
    // Half-way from the base's 10 degrees to the upper layer's 90 is 50.
    EXPECT_NEAR(Yaw(rig.head->localRotation()), 50.f, 0.2f);
    EXPECT_NEAR(Yaw(rig.spine->localRotation()), 10.f, 0.2f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);

    a.SetLayerWeight(1, 1.f);
    world.Step(1);
    EXPECT_NEAR(Yaw(rig.head->localRotation()), 90.f, 0.2f);
    // At weight 0 the head must fall back to the base pose rather than keep the last override.
    a.SetLayerWeight(1, 0.f);
    world.Step(1);
    EXPECT_NEAR(Yaw(rig.head->localRotation()), 10.f, 0.2f);
    a.SetLayerWeight(0, 0.f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.f);
}

// Moves 2 m/s along the body's own z and turns 90 degrees a second. Walk has no clip, so the
// motion comes from these two rates alone.
ControllerPtr Walking() {
    auto ctrl = std::make_shared<AnimatorController>();
    AnimatorState& walk = ctrl->AddLayer("Base").AddState("Walk");
    walk.rootVelocity = {0.f, 0.f, 2.f};
    walk.rootTurnRate = 90.f;
    return ctrl;
}

class MoveTaker : public Component {
  public:
    // Registering this callback hands movement over: the animator then reports its deltas and
    // leaves the transform alone. Hook it before stepping, or the first moves are missed.
    void Take(Animator& a) {
        a.animatorMove.Add(this, &MoveTaker::OnAnimatorMove);
        animator = &a;
    }
    // Sums each step's delta, so `moved` is the whole path reported since hooking.
    void OnAnimatorMove() {
        ++calls;
        moved += animator->deltaPosition();
        lastRoot = animator->rootRotation();
    }
    Animator* animator = nullptr;  // on the same object: lives exactly as long
    int calls = 0;
    Vector3 moved{0.f};
    Quaternion lastRoot = Identity();
};

TEST(RootMotionTest, WithoutACallbackTheAnimatorMovesItsTransformWhenRootMotionIsOn) {
    TestWorld world;
    Rig rig(world);
    rig.body->transform().SetRotation(Euler(0.f, 90.f, 0.f));  // facing +x
    auto& a = rig.body->AddComponent<Animator>(Walking());

    world.Step(5, 0.1f);
    // One 0.1 s frame at 2 m/s is 0.2 m. It lies along x although the velocity is along local z,
    // so the delta is given in world space.
    EXPECT_NEAR(a.deltaPosition().x, 0.2f, 1e-4f);  // reported even with root motion off
    EXPECT_NEAR(glm::length(rig.body->transform().position()), 0.f, 1e-5f);

    a.SetApplyRootMotion(true);
    a.SetSpeed(2.f);
    world.Step(5, 0.1f);  // 1 s of walking at speed 2: 2 m ahead and a quarter turn
    Vector3 p = rig.body->transform().position();
    EXPECT_GT(p.x, 1.f);
    // 2 m along a quarter circle means a radius of 2 / (pi / 2) = 1.27 m, and the straight line
    // between its ends is 1.27 * sqrt(2) = 1.80 m.
    EXPECT_NEAR(glm::length(Vector3(p.x, 0.f, p.z)), 1.80f, 0.1f);  // on an arc, shorter than 2 m
    // The starting 90 degrees plus one quarter turn; the five frames with root motion off added no
    // turn.
    EXPECT_NEAR(Yaw(rig.body->transform().rotation()), 180.f, 0.1f);
}

TEST(RootMotionTest, ACallbackReceivesTheDeltasAndTheTransformIsLeftToIt) {
    TestWorld world;
    Rig rig(world);
    auto& a = rig.body->AddComponent<Animator>(Walking());
    auto& taker = rig.body->AddComponent<MoveTaker>();
    taker.Take(a);
    // Switched on so that the test shows the callback winning over the animator's own movement.
    a.SetApplyRootMotion(true);

    world.Step(4, 0.05f);

    EXPECT_EQ(taker.calls, 4);
    // Four frames of 0.05 s at 2 m/s make 0.4 m. The body never turns, so the deltas point the
    // same way and their lengths add up.
    EXPECT_NEAR(glm::length(taker.moved), 0.4f, 0.01f);
    // One frame's turn, 90 * 0.05 = 4.5 degrees, not the sum over the four frames.
    EXPECT_NEAR(Yaw(a.deltaRotation()), 4.5f, 1e-3f);
    EXPECT_NEAR(Yaw(taker.lastRoot), 4.5f, 1e-3f);  // the transform never turned
    EXPECT_NEAR(glm::length(rig.body->transform().position()), 0.f, 1e-5f);
}

TEST(RootMotionTest, BlendTreeChildrenAddTheirOwnRootMotionByTheirWeights) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Forward", AnimatorParameterType::Float);
    AnimatorState& moving = ctrl->AddLayer("Base").AddBlendTree("Moving", "Forward");
    // The run child's last argument is its turn rate in degrees a second; idle and walk contribute
    // no turn.
    moving.AddBlendChild(Hold("idle", "hips", 0.f), 0.f)
        .AddBlendChild(Hold("walk", "hips", 0.f), 0.5f, {0.f, 0.f, 1.f})
        .AddBlendChild(Hold("run", "hips", 0.f), 1.f, {0.f, 0.f, 5.f}, 40.f);
    moving.rootVelocity = {0.1f, 0.f, 0.f};  // the state's own comes on top
    auto& a = rig.body->AddComponent<Animator>(ctrl);

    struct Case {
        float forward;
        float speedZ;
        float turnRate;
    };
    // At 0.75, walk and run weigh half each: (1 + 5) / 2 = 3 m/s forward and 40 / 2 = 20 degrees a
    // second.
    for (Case c : {Case{0.f, 0.f, 0.f}, Case{0.5f, 1.f, 0.f}, Case{0.75f, 3.f, 20.f}, Case{1.f, 5.f, 40.f}}) {
        a.SetFloat("Forward", c.forward);
        world.Step(1, 0.1f);
        EXPECT_NEAR(a.deltaPosition().z, c.speedZ * 0.1f, 1e-4f) << "Forward " << c.forward;
        // The state's own 0.1 m/s sideways over 0.1 s, the same at each blend value. Root motion
        // isn't applied, so the body keeps facing +z and x and z stay apart.
        EXPECT_NEAR(a.deltaPosition().x, 0.01f, 1e-4f) << "Forward " << c.forward;
        EXPECT_NEAR(Yaw(a.deltaRotation()), c.turnRate * 0.1f, 1e-3f) << "Forward " << c.forward;
    }
}

class Looker : public Component {
  public:
    void Hook(Animator& a) {
        a.animatorIK.Add(this, &Looker::OnAnimatorIK);
        animator = &a;
    }
    // Sets target and weight on each call and notes the layer, so the test can tell which layers
    // asked for IK and how often.
    void OnAnimatorIK(int layer) {
        layers.push_back(layer);
        animator->SetLookAtPosition(target);
        animator->SetLookAtWeight(weight, 0.f, 1.f, 0.f, 0.f);
    }
    Animator* animator = nullptr;  // on the same object
    Vector3 target{0.f};
    float weight = 1.f;
    std::vector<int> layers;
};

TEST(LookAtTest, TheIKLayerCallbackTurnsTheHeadTowardTheTargetByItsWeight) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    // Keys the head at 0 degrees so that each step undoes the previous look-at turn before a new
    // one is added.
    ctrl->AddLayer("Base").AddState("Idle", Hold("idle", "head", 0.f));
    // Weight 0 on purpose: the layer adds nothing to the pose but must still get its IK callback.
    ctrl->AddLayer("Arms", 0.f).AddState("Empty");
    ctrl->layer(1).ikPass = true;
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    auto& looker = rig.body->AddComponent<Looker>();
    looker.Hook(a);
    Vector3 headAt = rig.head->position();
    // Measured from the head itself, so the target is level with it and a pure 90 degree yaw faces
    // it.
    looker.target = headAt + Vector3(5.f, 0.f, 0.f);  // to the head's right

    world.Step(1);
    // Exactly one call, for layer 1: the base layer has no IK pass and stays silent.
    EXPECT_EQ(looker.layers, std::vector<int>{1});
    EXPECT_NEAR(glm::dot(rig.head->forward(), Vec3::Right), 1.f, 1e-3f);

    looker.weight = 0.5f;
    world.Step(1);  // the clip puts the head back first, then half the turn
    // Half of 90 degrees. Without the clip's reset the head would still face the target and read
    // 90.
    EXPECT_NEAR(Yaw(rig.head->rotation()), 45.f, 0.1f);
}

// The world position of `t` from the local poses alone, without the transforms' caches.
Vector3 ByHand(const Transform& t) {
    // Starts at the origin of `t` and climbs to the root, applying scale, then rotation, then
    // offset at each level. Under an unrotated, unscaled parent at (2, 0, 0), a child at (0, 1, 0)
    // comes out at (2, 1, 0).
    Vector3 p(0.f);
    for (const Transform* at = &t; at; at = at->parent())
        p = at->localRotation() * (at->localScale() * p) + at->localPosition();
    return p;
}

// Reads the head's world pose inside the IK pass, after the clip posed it and root motion moved
// the body, and turns it toward a point ahead of where it then is.
class HeadReader : public Component {
  public:
    void Hook(Animator& a, Transform& head) {
        a.animatorIK.Add(this, &HeadReader::OnAnimatorIK);
        animator = &a;
        // The parameter hides the member of the same name, so `this->` is needed to store it.
        this->head = &head;
    }
    // Takes both positions before setting the look-at, at the same moment in the step, so any
    // difference between them is a stale cached pose.
    void OnAnimatorIK(int) {
        headAtIK = head->position();
        expectedAtIK = ByHand(*head);
        // The target is moved along with the head, so the wanted direction is +x however the body
        // has walked or turned.
        animator->SetLookAtPosition(headAtIK + Vector3(3.f, 0.f, 0.f));
        animator->SetLookAtWeight(1.f, 0.f, 1.f, 0.f, 0.f);
    }
    Animator* animator = nullptr;  // on the same object
    Transform* head = nullptr;
    Vector3 headAtIK{0.f}, expectedAtIK{0.f};
};

TEST(PosedBonesTest, BonesReadAfterTheBodyMovedAndTheAnimatorPosedThemFollowBoth) {
    TestWorld world;
    Rig rig(world);
    auto clip = std::make_shared<AnimationClip>("sway", 1.f);
    for (const char* bone : {"hips", "spine", "neck", "head"}) {
        // The keyed bones turn and roll together, so an outdated pose high in the chain shows as a
        // clear shift further down.
        clip->AddEulerKey(bone, 0.f, {0.f, -40.f, 10.f});
        clip->AddEulerKey(bone, 1.f, {0.f, 40.f, -10.f});
    }
    clip->AddPositionKey("hips", 0.f, {0.f, 1.f, 0.f}).AddPositionKey("hips", 1.f, {0.f, 0.8f, 0.2f});
    auto ctrl = std::make_shared<AnimatorController>();
    AnimatorState& sway = ctrl->AddLayer("Base").AddState("Sway", clip);
    sway.rootVelocity = {0.f, 0.f, 2.f};
    sway.rootTurnRate = 90.f;
    ctrl->layer(0).ikPass = true;
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    a.SetApplyRootMotion(true);
    auto& reader = rig.body->AddComponent<HeadReader>();
    reader.Hook(a, *rig.head);
    // The arm has no key in the clip: it moves only with what is above it, which tests that
    // changes reach unposed bones too.
    const std::vector<Transform*> bones{rig.hips, rig.spine, rig.head, rig.arm};

    for (int step = 0; step < 8; ++step) {
        const std::string at = "step " + std::to_string(step);
        for (Transform* bone : bones) (void)bone->position();  // every pose read and cached
        // On odd steps the body jumps after the poses were cached and before the animator runs; on
        // even steps only root motion moves it.
        if (step % 2) rig.body->transform().SetPosition(Vector3(float(step), 0.f, -1.f));
        world.Step(1, 0.05f);
        // Compares the values stored during the IK pass; the loop below repeats the check on the
        // finished pose.
        EXPECT_NEAR(glm::distance(reader.headAtIK, reader.expectedAtIK), 0.f, 1e-4f) << at;
        for (Transform* bone : bones)
            EXPECT_NEAR(glm::distance(bone->position(), ByHand(*bone)), 0.f, 1e-4f)
                << bone->gameObject().name() << ", " << at;
        EXPECT_NEAR(glm::dot(rig.head->forward(), Vec3::Right), 1.f, 1e-3f) << at;
    }
}

}  // namespace
