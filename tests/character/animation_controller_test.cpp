// The locomotion side of the hero's driver: friction, jumps, the ground test, landings, input
// scaling, falling, the locomotion states, Reset and set-up faults, on a real body and animator.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AnimationControllerRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace locomotion_test {
namespace {

// The driver takes movement as a direction in the ground plane, so forward is +z here, while the
// stick's own forward is +y in inputMove.
const Vector3 kForward{0.f, 0.f, 1.f};

// ---- Walking ----

TEST(AnimationControllerWalkTest, WalksForwardAtTheRootMotionSpeedAndWritesItsParametersEveryStep) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle();
    rig.pilot->input.camMove = kForward;
    rig.pilot->input.inputMove = {0.f, 1.f, 0.f};
    // The look point lies straight ahead, so facing it asks for no turn and the walk stays on the
    // z axis, which the checks on x rely on.
    rig.pilot->input.lookPos = rig.Position() + Vector3{0.f, 0.f, 100.f};
    // Spoil the flags before every Move so that only this step's writes can make them right.
    std::vector<float> forwardAfterMove;
    int wrongFlags = 0;
    int moves = 0;
    rig.pilot->before = [&] {
        // This hook runs before Move, so it reads what the previous step's Move left behind. The
        // first call has no such Move to judge and is skipped, and the last Move is never sampled,
        // which leaves one sample fewer than there are steps.
        if (moves > 0) {
            forwardAfterMove.push_back(rig.animator->GetFloat("Forward"));
            if (!rig.animator->GetBool("IsMoving") || !rig.animator->GetBool("OnGround")) ++wrongFlags;
        }
        ++moves;
        rig.animator->SetBool("IsMoving", false);
        rig.animator->SetBool("OnGround", false);
    };
    const float startZ = rig.Position().z;
    world.RunFor(2.f, kStep);

    EXPECT_EQ(wrongFlags, 0) << "IsMoving and OnGround are written by every Move";
    // Guards the loop and back() below against an empty list, and shows that the hook really ran.
    // Two seconds at 0.02 s a step give about 100 steps.
    ASSERT_GT(forwardAfterMove.size(), 90u);
    // Compares neighbouring samples. The small allowance is for float noise once the value has
    // levelled off, and a drop larger than that is an overshoot or a restart of the damping.
    for (std::size_t i = 1; i < forwardAfterMove.size(); ++i)
        ASSERT_GE(forwardAfterMove[i], forwardAfterMove[i - 1] - 1e-6f) << "Forward is damped up, step " << i;
    EXPECT_NEAR(forwardAfterMove.back(), 0.8f, 0.01f) << "walking without sprint";

    // Without sprint the input is scaled by 0.8, and the root motion speed scales with it. The
    // distance after 2 s must therefore lie between 80% and 100% of what this speed would cover
    // from the first step on.
    const float walkSpeed = kRootSpeed * 0.8f;
    EXPECT_NEAR(rig.body->velocity().z, walkSpeed, 0.05f);
    EXPECT_NEAR(rig.body->velocity().x, 0.f, 1e-3f);
    const float travelled = rig.Position().z - startZ;
    EXPECT_GT(travelled, walkSpeed * 2.f * 0.8f);  // the first steps ramp up
    EXPECT_LT(travelled, walkSpeed * 2.f);
    EXPECT_NEAR(rig.Position().x, 0.f, 1e-3f);
    EXPECT_NEAR(rig.Position().y, 0.f, 0.06f) << "stays on the floor";
    EXPECT_TRUE(rig.driver->AnimOnGround);
    EXPECT_EQ(rig.driver->CurAnimState(), AnimState::Move);
}

// One row sets the camera-relative move, the raw stick and the two modifiers, then gives the
// forward and strafe amounts expected after a single step.
struct ScalingCase {
    const char* name;
    Vector3 camMove;
    Vector3 inputMove;
    bool sprint;
    bool aim;
    float forward;
    float strafe;
};

class AnimationControllerInputScalingTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(AnimationControllerInputScalingTest, WalkingMovesAtFourFifthsOfTheSprintInput) {
    const ScalingCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.pilot->input.camMove = c.camMove;
    rig.pilot->input.inputMove = c.inputMove;
    rig.pilot->input.sprint = c.sprint;
    rig.pilot->input.lookPos = {0.f, 0.f, 100.f};
    rig.pilot->attack.Aim = c.aim;
    rig.Step();
    EXPECT_NEAR(rig.driver->GetForwardAmount(), c.forward, 1e-4f);
    EXPECT_NEAR(rig.driver->GetStrafeAmount(), c.strafe, 1e-4f);
}

// Walking multiplies by 0.8: 0.8 forward becomes 0.64 and 0.6 sideways becomes 0.48, while
// sprinting leaves both as they are. In the aiming rows camMove has no sideways part, so a strafe
// of 0.5 x 0.8 = 0.4 can come only from inputMove.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerInputScalingTest,
    ::testing::Values(
        ScalingCase{"Walking", {0.6f, 0.f, 0.8f}, {0.6f, 0.8f, 0.f}, false, false, 0.64f, 0.48f},
        ScalingCase{"Sprinting", {0.6f, 0.f, 0.8f}, {0.6f, 0.8f, 0.f}, true, false, 0.8f, 0.6f},
        ScalingCase{"AimingReadsTheStick", {0.f, 0.f, 1.f}, {0.5f, 1.f, 0.f}, false, true, 0.8f, 0.4f},
        ScalingCase{"AimingSprintReadsTheStick", {0.f, 0.f, 1.f}, {0.5f, 1.f, 0.f}, true, true, 1.f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Turning ----

float SignedYaw(const engine::Transform& t) {
    // Maps the upper half of the circle to negative angles, so a small turn to the left reads as a
    // small negative number: 350 becomes -10. Exactly 180 stays 180.
    float yaw = engine::EulerAngles(t.rotation()).y;
    return yaw > 180.f ? yaw - 360.f : yaw;
}

struct TurnCase {
    const char* name;
    Vector3 camMove;
    Vector3 lookPos;
    bool aim;
    bool smooth;
    /// Degrees turned in one step (its size only where the side does not matter).
    float yaw;
    // Set when the look point is exactly behind: both ways round are equally long, so the sign of
    // the turn is not fixed and the test compares only its size.
    bool eitherSide;
};

class AnimationControllerTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(AnimationControllerTurnTest, TheBodyTurnsTowardItsMoveOrItsLookPoint) {
    const TurnCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle(2);
    rig.pilot->input.camMove = c.camMove;
    rig.pilot->input.sprint = true;
    rig.pilot->input.lookPos = c.lookPos;
    rig.pilot->input.smoothAimRotation = c.smooth;
    rig.pilot->attack.Aim = c.aim;
    // A single step is enough, because the expected angles are per-step amounts. A second step
    // would start from a smaller remaining turn and add to the yaw.
    rig.Step();
    const float yaw = SignedYaw(rig.root->transform());
    EXPECT_NEAR(c.eitherSide ? std::fabs(yaw) : yaw, c.yaw, 0.05f);
    // The body's yaw is wrapped by hand in the same way, since SignedYaw takes a transform and the
    // body offers only its rotation. Without the wrap, a left turn would compare as about 360
    // degrees apart.
    EXPECT_NEAR(SignedYaw(rig.root->transform()),
                engine::EulerAngles(rig.body->rotation()).y > 180.f
                    ? engine::EulerAngles(rig.body->rotation()).y - 360.f
                    : engine::EulerAngles(rig.body->rotation()).y,
                1e-3f)
        << "the rigid body turns with the transform";
}

// Standing, the turn rate is 180 degrees per second per radian of turn: a move to the right
// (pi / 2) turns 5.65 degrees in one step; a look point right behind adds 180 x 2 / 1000 radians.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerTurnTest,
    ::testing::Values(
        TurnCase{"MoveToTheRight", {1.f, 0.f, 0.f}, {0.f, 0.f, 100.f}, false, false, 5.655f, false},
        TurnCase{"LookBehindWhileStanding", {0.f, 0.f, 0.f}, {0.f, 0.f, -100.f}, false, false, 1.296f, true},
        TurnCase{"LookAsideWhileStanding", {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, false, false, 0.f, false},
        TurnCase{"AimFacesTheLookPoint", {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, true, false, 90.f, false},
        TurnCase{"SmoothAimTurnsPartWay", {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, true, true, 18.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Friction ----

struct FrictionCase {
    const char* name;
    Vector3 camMove;
    // True where the step must end with the high friction material and no horizontal velocity,
    // false where it must end with the zero friction one.
    bool highFriction;
};

class AnimationControllerFrictionTest : public ::testing::TestWithParam<FrictionCase> {};

TEST_P(AnimationControllerFrictionTest, OnlyAStandingBodyGetsTheHighFrictionMaterial) {
    const FrictionCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle();
    // Clears the constraints first, so the exact match in the moving cases can come only from what
    // the step itself sets.
    rig.body->SetConstraints(engine::kFreezeNone);
    rig.pilot->input.camMove = c.camMove;
    rig.pilot->input.lookPos = {0.f, 0.f, 100.f};
    // Something shoves the body sideways just before the step.
    rig.pilot->before = [&] { rig.body->SetVelocity({3.f, 0.f, -2.f}); };
    rig.Step();

    const float expected = c.highFriction ? rig.driver->advancedSettings.highFrictionMaterial.friction
                                          : rig.driver->advancedSettings.zeroFrictionMaterial.friction;
    EXPECT_FLOAT_EQ(rig.body->GetComponent<engine::Collider>()->material().friction, expected);
    // The shove of 3 and -2 must be gone right after Move, and must still be gone once the whole
    // step is over. The second check would catch root motion that puts speed back.
    if (c.highFriction) {
        EXPECT_FLOAT_EQ(rig.pilot->afterMove.x, 0.f);
        EXPECT_FLOAT_EQ(rig.pilot->afterMove.z, 0.f);
        EXPECT_NEAR(glm::length(Vector3(rig.body->velocity().x, 0.f, rig.body->velocity().z)), 0.f, 1e-4f)
            << "the root motion of a standing body is zero as well";
    } else {
        EXPECT_EQ(rig.body->constraints(), engine::kFreezeRotationX | engine::kFreezeRotationZ)
            << "only yaw stays free while moving";
    }
}

// The last row shows that there is no dead zone at this size: an input of 0.001 already counts as
// moving and gets the zero friction material.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerFrictionTest,
                         ::testing::Values(FrictionCase{"StandingStill", {0.f, 0.f, 0.f}, true},
                                           FrictionCase{"Walking", {0.f, 0.f, 1.f}, false},
                                           FrictionCase{"Strafing", {1.f, 0.f, 0.f}, false},
                                           FrictionCase{"BarelyTouchingTheStick", {0.f, 0.f, 0.001f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Jumps ----

struct JumpCase {
    const char* name;
    /// Makes the refusal (or nothing) after the body settled.
    std::function<void(HeroRig&)> arrange;
    // Whether the request made after arrange must lead to a take-off. A refused jump must leave
    // the vertical velocity at zero and raise no event.
    bool jumps;
};

class AnimationControllerJumpTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(AnimationControllerJumpTest, AJumpStartsOnlyFromAFreeStandingGroundedBody) {
    const JumpCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    int takeOffs = 0;
    rig.driver->JumpEvent.Add([&] { ++takeOffs; });
    rig.pilot->input.lookPos = {0.f, 0.f, 100.f};
    rig.Settle();
    // The obstacle to the jump is put in place while jump is still false, so any step that arrange
    // runs cannot take off by itself.
    c.arrange(rig);
    rig.pilot->input.jump = true;
    rig.Step();

    EXPECT_EQ(takeOffs, c.jumps ? 1 : 0);
    if (c.jumps) {
        EXPECT_EQ(rig.driver->CurAnimState(), AnimState::Jump);
        // The velocity is sampled between Move and the physics step, so gravity has not yet
        // reduced it and it can be compared with jumpPower exactly.
        EXPECT_FLOAT_EQ(rig.pilot->afterMove.y, rig.driver->jumpPower);
        EXPECT_FALSE(rig.driver->AnimOnGround);
    } else {
        EXPECT_NE(rig.driver->CurAnimState(), AnimState::Jump);
        EXPECT_FLOAT_EQ(rig.pilot->afterMove.y, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerJumpTest,
    ::testing::Values(JumpCase{"StandingOnTheFloor", [](HeroRig&) {}, true},
                      JumpCase{"AnimatorNotInGrounded",
                               [](HeroRig& rig) {
                                   // The trigger only asks for a transition. The extra step lets
                                   // the animator act on it, so it has left its grounded state by
                                   // the time the jump is requested.
                                   rig.animator->SetTrigger("GetIn");
                                   rig.Step();
                               },
                               false},
                      JumpCase{"Crouching", [](HeroRig& rig) { rig.pilot->input.crouch = true; }, false},
                      JumpCase{"Aiming", [](HeroRig& rig) { rig.pilot->attack.Aim = true; }, false},
                      JumpCase{"Dead", [](HeroRig& rig) { rig.pilot->input.die = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationControllerJumpDelayTest, AJumpWaitsAQuarterSecondAfterTheLastAirborneStep) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    int takeOffs = 0;
    rig.driver->JumpEvent.Add([&] { ++takeOffs; });
    rig.Settle();
    // One step in which the sensor finds no ground.
    const auto mask = rig.sensor->SurfaceLayerMask;
    // An empty layer mask makes the ground test miss the floor although the body has not moved.
    // This restarts the jump delay without a real fall, whose landing would blur the timing.
    rig.sensor->SurfaceLayerMask = 0;
    rig.Step();
    ASSERT_FALSE(rig.driver->AnimOnGround);
    rig.sensor->SurfaceLayerMask = mask;
    // The delay is measured from this airborne step. Jump is then held down, so every step of the
    // loop is another attempt that must be refused until about 0.2 s have passed.
    const float airborneAt = engine::Time::GameTime();

    rig.pilot->input.jump = true;
    while (engine::Time::GameTime() < airborneAt + 0.2f) rig.Step();
    // The body is grounded again by now, so the refusal must come from the delay and not from
    // being in the air.
    EXPECT_TRUE(rig.driver->AnimOnGround);
    EXPECT_EQ(takeOffs, 0) << "refused within 0.25 s";
    EXPECT_FALSE(rig.driver->CanJump());
    // Five steps add 0.1 s and bring the total to about 0.3 s, past the limit of 0.25 s. The held
    // input still yields just one take-off, because the body is airborne right after it.
    rig.Step(5);
    EXPECT_EQ(takeOffs, 1) << "allowed once 0.25 s passed";
}

TEST(AnimationControllerJumpFlightTest, TheGroundBelowDoesNotCutARisingJumpShort) {
    testing_support::TestWorld world;
    // The long reach is what makes the case hard: at 12 m/s the body rises about 0.24 m per step,
    // so after take-off the sensor still finds the floor and could report a landing.
    HeroRig rig(world, {.sensorReach = 0.5f});
    rig.Settle();
    rig.pilot->input.jump = true;
    rig.Step();
    rig.pilot->input.jump = false;
    ASSERT_EQ(rig.driver->CurAnimState(), AnimState::Jump);

    rig.Step();
    // A precondition of the test: if the floor were already out of reach, the body would count as
    // airborne anyway and the next check would prove nothing.
    ASSERT_TRUE(rig.sensor->AboveGround()) << "the floor is still within the sensor's reach";
    EXPECT_FALSE(rig.driver->AnimOnGround) << "rising faster than jumpPower / 2 skips the surface test";
    EXPECT_EQ(rig.driver->CurAnimState(), AnimState::Jump);

    float highest = 0.f;
    // Sixty steps are 1.2 s, about the time a body thrown up at 12 m/s needs to reach its top. A
    // jump cut short by the ground would peak far below the 5 m limit.
    for (int i = 0; i < 60; ++i) {
        rig.Step();
        highest = std::max(highest, rig.Position().y);
    }
    EXPECT_GT(highest, 5.f) << "12 m/s up reaches about 7 m";
}

// ---- Landing and falling ----

TEST(AnimationControllerLandingTest, TheLandingCallbackGetsTheFallVelocitySampledBeforeTheLanding) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.height = 3.f});
    std::vector<Vector3> impacts;
    std::size_t landingMove = 0;
    rig.driver->OnFallImpactCallback = [&](const Vector3& v) {
        impacts.push_back(v);
        // Remembers which recorded velocity belongs to the landing step: the newest entry at the
        // moment the callback runs.
        landingMove = rig.pilot->seen.size() - 1;
    };
    rig.pilot->input.lookPos = {0.f, 3.f, 100.f};
    // Falling 3 m takes about 0.8 s, so the body then rests on the floor for some time, in which a
    // repeated callback would show up as a second impact.
    world.RunFor(1.5f, kStep);

    ASSERT_EQ(impacts.size(), 1u) << "one call per landing";
    // Besides ruling out a landing that comes too early, this keeps the unsigned landingMove - 5
    // below from wrapping round.
    ASSERT_GE(landingMove, 5u);
    const std::vector<Vector3>& seen = rig.pilot->seen;
    // The sample may be up to five steps old. Each step adds about 0.2 m/s, so the value can lie
    // near 6.7 m/s, and the limit of 6 leaves room for that.
    EXPECT_LT(impacts[0].y, -6.f) << "a 3 m fall lands at about 7.7 m/s";
    // Both values are negative, so greater means falling more slowly: the impact must be an
    // earlier sample and not the velocity of the landing step.
    EXPECT_GT(impacts[0].y, seen[landingMove].y) << "slower than at the landing step itself";
    bool sampledBefore = false;
    for (std::size_t k = landingMove - 5; k < landingMove; ++k)
        if (std::fabs(seen[k].y - impacts[0].y) < 1e-4f) sampledBefore = true;
    EXPECT_TRUE(sampledBefore) << "one of the five steps before the landing";
}

struct LandingCase {
    const char* name;
    bool callback;
    float forwardSpeedAfterLanding;
};

class AnimationControllerLandingSpeedTest : public ::testing::TestWithParam<LandingCase> {};

TEST_P(AnimationControllerLandingSpeedTest, OnlyAHeardLandingStopsTheHorizontalVelocity) {
    const LandingCase& c = GetParam();
    testing_support::TestWorld world;
    // The body starts 0.04 m up with a reach of only 0.01 m, so it is airborne at first and lands
    // within a few steps.
    HeroRig rig(world, {.height = 0.04f, .sensorReach = 0.01f});
    // Without air control the forward input cannot change the 4 m/s in flight, so any change seen
    // at the landing comes from the landing itself.
    rig.driver->airControl = 0.f;
    if (c.callback) rig.driver->OnFallImpactCallback = [](const Vector3&) {};
    // Some movement input is needed, because a standing body on the ground loses its horizontal
    // velocity anyway, and that would hide the difference between the two cases.
    rig.pilot->input.camMove = {0.f, 0.f, 0.5f};
    rig.pilot->before = [&] {
        // Holds the velocity fixed until the ground is found. The hook still sees the body as
        // airborne at the start of the landing step, so that Move also begins with 4 m/s forward.
        if (!rig.driver->AnimOnGround) rig.body->SetVelocity({0.f, -0.5f, 4.f});
    };
    bool landed = false;
    // Stops at the first grounded step, so afterMove below is the velocity of the landing step.
    // The cap of 20 turns a body that never lands into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 20 && !landed; ++i) {
        rig.Step();
        landed = rig.driver->AnimOnGround;
    }
    ASSERT_TRUE(landed);
    EXPECT_FLOAT_EQ(rig.pilot->afterMove.z, c.forwardSpeedAfterLanding);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerLandingSpeedTest,
                         ::testing::Values(LandingCase{"WithACallback", true, 0.f},
                                           LandingCase{"WithoutACallback", false, 4.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallCase {
    const char* name;
    bool player;
    float startSpeed;
    float expected;
};

class AnimationControllerFallSpeedTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(AnimationControllerFallSpeedTest, ThePlayerNeverFallsFasterThanTheCap) {
    const FallCase& c = GetParam();
    testing_support::TestWorld world;
    // From 200 m up the body is well clear of the ground, so the single step goes through the
    // falling code.
    HeroRig rig(world, {.player = c.player, .height = 200.f});
    rig.pilot->before = [&] { rig.body->SetVelocity({0.f, c.startSpeed, 0.f}); };
    rig.Step();
    EXPECT_FLOAT_EQ(rig.pilot->afterMove.y, c.expected);
}

// The cap is -110: -200 is raised to it and -50 passes unchanged. The same -200 on a body that is
// not the player stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerFallSpeedTest,
                         ::testing::Values(FallCase{"PlayerBeyondTheCap", true, -200.f, -110.f},
                                           FallCase{"PlayerBelowTheCap", true, -50.f, -50.f},
                                           FallCase{"OtherBodyIsNotCapped", false, -200.f, -200.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Ground snap ----

struct SnapCase {
    const char* name;
    /// Layer and distance ahead of the obstacle; no obstacle when the distance is 0.
    int layer;
    float ahead;
    // True where the body must sink toward the ground, false where the obstacle must hold it at
    // its height.
    bool snaps;
};

class AnimationControllerSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(AnimationControllerSnapTest, AGroundObstacleCloseAheadStopsTheSnapToTheGround) {
    const SnapCase& c = GetParam();
    testing_support::TestWorld world;
    if (c.ahead > 0.f) {
        engine::GameObject& wall = world.CreateObject("Kerb");
        wall.SetLayer(c.layer);
        // The box is 0.1 thick, so shifting its centre by half of that puts the near face exactly
        // c.ahead in front of the body. It stands on the floor and is 1 m high.
        wall.transform().SetPosition({0.f, 0.5f, c.ahead + 0.05f});
        wall.AddComponent<engine::BoxCollider>().SetSize({2.f, 1.f, 0.1f});
    }
    // At 0.45 m with a reach of 0.5 m the body counts as grounded while it still floats, which
    // leaves a visible gap for the snap to close.
    HeroRig rig(world, {.height = 0.45f, .sensorReach = 0.5f});
    rig.Step(5);
    ASSERT_TRUE(rig.driver->AnimOnGround);
    // The height is taken once the body is known to be grounded, so the change over the next five
    // steps is due to the snap and not to the first fall.
    const float before = rig.Position().y;
    rig.Step(5);
    if (c.snaps) {
        EXPECT_LT(rig.Position().y, before - 0.05f) << "pulled down toward the ground height";
    } else {
        EXPECT_NEAR(rig.Position().y, before, 1e-3f);
    }
}

// The two distances bracket the reach of the check: 0.5 blocks the snap and 0.9 does not. The last
// row repeats 0.5 on the floor layer, so the layer alone makes the difference.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerSnapTest,
                         ::testing::Values(SnapCase{"NothingAhead", 0, 0.f, true},
                                           SnapCase{"GroundObstacleWithinReach", kObstacleLayer, 0.5f, false},
                                           SnapCase{"GroundObstacleBeyondReach", kObstacleLayer, 0.9f, true},
                                           SnapCase{"ObstacleOnAnotherLayer", kFloorLayer, 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- States ----

struct StepInput {
    // Every field defaults to false, so a row names only the inputs that are pressed, and {} is a
    // step with no input at all.
    bool die = false;
    bool crouch = false;
    bool aim = false;
    bool reset = false;
    /// Calls Reset() after this step's Move.
    bool callReset = false;
};

// The steps run in order on one rig, and only the state after the last one is compared.
struct StateCase {
    const char* name;
    std::vector<StepInput> steps;
    AnimState expected;
};

class AnimationControllerStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(AnimationControllerStateTest, DeathIsLeftOnlyByAReset) {
    const StateCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle(2);
    // All inputs are assigned anew in each step, so nothing pressed earlier carries over. A state
    // that outlasts its input is therefore being kept by the driver.
    for (const StepInput& s : c.steps) {
        rig.pilot->input.die = s.die;
        rig.pilot->input.crouch = s.crouch;
        rig.pilot->input.reset = s.reset;
        rig.pilot->attack.Aim = s.aim;
        rig.Step();
        // Called after Move, so in the last step the state compared is the one Reset itself
        // leaves, with no further Move in between.
        if (s.callReset) rig.driver->Reset();
    }
    EXPECT_EQ(rig.driver->CurAnimState(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerStateTest,
    ::testing::Values(
        StateCase{"DieWinsOverCrouch", {{.die = true, .crouch = true}}, AnimState::Death},
        StateCase{"DieWinsOverAim", {{.die = true, .aim = true}}, AnimState::Death},
        StateCase{"CrouchWinsOverAim", {{.crouch = true, .aim = true}}, AnimState::Crouch},
        StateCase{"Aim", {{.aim = true}}, AnimState::MoveAim},
        StateCase{"CrouchDoesNotLeaveDeath", {{.die = true}, {.crouch = true}}, AnimState::Death},
        StateCase{"AimDoesNotLeaveDeath", {{.die = true}, {.aim = true}}, AnimState::Death},
        StateCase{"NoInputDoesNotLeaveDeath", {{.die = true}, {}, {}, {}}, AnimState::Death},
        StateCase{"ResetInputLeavesDeath", {{.die = true}, {.reset = true}}, AnimState::Move},
        StateCase{"ResetCallLeavesDeath", {{.die = true}, {.callReset = true}}, AnimState::Move},
        StateCase{"CrouchEndsWithItsInput", {{.crouch = true}, {}}, AnimState::Move}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationControllerCrouchTest, TheCapsuleShrinksWhileCrouchingOnTheGroundAndGrowsBack) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle(2);
    auto* capsule = rig.root->GetComponent<engine::CapsuleCollider>();
    rig.pilot->input.crouch = true;
    // The capsule changes size gradually, so it gets 50 steps, or 1 s, to arrive in either
    // direction.
    rig.Step(50);
    // 1.8 x 0.6 = 1.08 high with the centre at 0.54. The height may stop about a centimetre short
    // of its target, while the centre has to reach its own closely. A centre at half the height
    // keeps the bottom of the capsule at the feet.
    EXPECT_NEAR(capsule->height(), 1.8f * 0.6f, 0.011f);
    EXPECT_NEAR(capsule->center().y, 1.8f * 0.6f * 0.5f, 1e-4f);
    rig.pilot->input.crouch = false;
    rig.Step(50);
    EXPECT_NEAR(capsule->height(), 1.8f, 0.011f);
    EXPECT_NEAR(capsule->center().y, 0.9f, 1e-4f);
}

// ---- Reset ----

TEST(AnimationControllerResetTest, AfterAResetTheAnimatorPlaysAgainWhileTheBodyStandsStill) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle();
    // Both inputs are pressed when Reset runs, so the checks below show that it ignores them: the
    // state is Move, neither Jump nor Crouch.
    rig.pilot->input.jump = true;
    rig.pilot->input.crouch = true;
    rig.driver->Reset();
    EXPECT_FLOAT_EQ(rig.animator->speed(), 0.f) << "the reset pauses the animator for its own step";
    EXPECT_TRUE(rig.driver->AnimOnGround);
    EXPECT_EQ(rig.driver->CurAnimState(), AnimState::Move);
    EXPECT_FLOAT_EQ(rig.driver->GetForwardAmount(), 0.f);

    rig.pilot->input = {};  // standing still: nothing asks for a playback speed
    const float before = rig.animator->GetCurrentAnimatorStateInfo(1).normalizedTime;
    // Standing still sets no playback speed, so only the driver undoing its own pause can bring
    // the speed from 0 back to 1. The advancing animation time confirms that the animator really
    // plays.
    rig.Step(5);
    EXPECT_FLOAT_EQ(rig.animator->speed(), 1.f);
    EXPECT_GT(rig.animator->GetCurrentAnimatorStateInfo(1).normalizedTime, before + 0.04f);
}

TEST(AnimationControllerResetTest, AResetKeepsTheSpeedTheAnimatorHadBeforeIt) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.Settle(2);
    rig.animator->SetSpeed(0.5f);
    rig.driver->Reset();
    // The animator is already paused at 0 here. If this call saved the current speed again, it
    // would store that 0 and the animator would stay frozen afterwards.
    rig.driver->Reset();  // twice in a row: still the speed from before the first
    rig.Step();
    EXPECT_FLOAT_EQ(rig.animator->speed(), 0.5f);
}

// ---- Playback speed ----

struct PlaybackCase {
    const char* name;
    float animSpeedMultiplier;
    Vector3 camMove;
    float height;
    // The animator speed expected after the step. 0.7 means that the step left the speed alone.
    float speed;
};

class AnimationControllerPlaybackTest : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(AnimationControllerPlaybackTest, TheAnimatorPlaysFasterOnlyWhileMovingOnTheGround) {
    const PlaybackCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world, {.height = c.height});
    rig.Settle(2);
    rig.driver->SetSpeedMults({1.f, c.animSpeedMultiplier});
    // A value that no multiplier in the table produces, so an untouched speed can be told from one
    // that was written.
    rig.animator->SetSpeed(0.7f);
    rig.pilot->input.camMove = c.camMove;
    rig.Step();
    EXPECT_FLOAT_EQ(rig.animator->speed(), c.speed);
}

// A multiplier of 1.5 is applied while moving on the ground, but in the air the speed goes to 1.
// Standing still leaves 0.7 in place, and so does a multiplier of 0.5, since the multiplier can
// speed playback up but not slow it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerPlaybackTest,
    ::testing::Values(PlaybackCase{"MovingOnTheGround", 1.5f, {0.f, 0.f, 1.f}, 0.f, 1.5f},
                      PlaybackCase{"MovingInTheAir", 1.5f, {0.f, 0.f, 1.f}, 20.f, 1.f},
                      PlaybackCase{"StandingStill", 1.5f, {0.f, 0.f, 0.f}, 0.f, 0.7f},
                      PlaybackCase{"SlowedDown", 0.5f, {0.f, 0.f, 1.f}, 0.f, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

// aim and ranged are what the attack side asks for, and aiming is what the driver must report
// after one step.
struct AimCase {
    const char* name;
    bool aim;
    Game::Weapons::RangedAttackState ranged;
    bool aiming;
};

class AnimationControllerAimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(AnimationControllerAimTest, TheShootingArmAimsUnlessReloading) {
    const AimCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.pilot->attack.Aim = c.aim;
    rig.pilot->attack.RangedAttackState = c.ranged;
    rig.Step();
    EXPECT_EQ(rig.driver->IsAming(), c.aiming);
    // Strafe follows the aim input alone, so it stays on during a reload, when IsAming is already
    // false.
    EXPECT_EQ(rig.animator->GetBool("Strafe"), c.aim);
    EXPECT_EQ(rig.animator->GetBool("RangedWeaponShoot"),
              c.ranged == Game::Weapons::RangedAttackState::Shoot);
    EXPECT_EQ(rig.animator->GetBool("RangedWeaponRecharge"),
              c.ranged == Game::Weapons::RangedAttackState::Recharge);
}

// Each of the two conditions is broken once: a reload cancels the aim, and shooting without the
// aim input does not start one.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerAimTest,
    ::testing::Values(AimCase{"AimingAndShooting", true, Game::Weapons::RangedAttackState::Shoot, true},
                      AimCase{"AimingWhileReloading", true, Game::Weapons::RangedAttackState::Recharge,
                              false},
                      AimCase{"ShootingWithoutAim", false, Game::Weapons::RangedAttackState::Shoot, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Set-up faults ----

TEST(AnimationControllerSetUpTest, WithoutAnAnimatorMoveDoesNothing) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.animator = false, .height = 10.f});
    // Makes sure that the set-up did not find or add an animator, since the checks below would
    // then test the normal path.
    ASSERT_EQ(rig.driver->MainAnimator.Get(), nullptr);
    rig.pilot->input.camMove = kForward;
    // With a working animator this input would lead to Death, so a state that stays Move shows
    // that the step was left early.
    rig.pilot->input.die = true;
    rig.pilot->before = [&] { rig.body->SetVelocity({1.f, -2.f, 0.f}); };
    rig.Step();
    // Compared exactly: neither friction, gravity nor root motion may have touched the velocity
    // that the hook set.
    EXPECT_EQ(rig.pilot->afterMove, Vector3(1.f, -2.f, 0.f));
    EXPECT_EQ(rig.driver->CurAnimState(), AnimState::Move);
    EXPECT_FLOAT_EQ(rig.driver->GetForwardAmount(), 0.f);
}

TEST(AnimationControllerSetUpTest, ANonCapsuleColliderIsReportedAndTheBodyStillWalks) {
    // Created before the rig, because the message is logged while the rig is being set up and
    // would otherwise be missed.
    testing_support::LogCapture log;
    testing_support::TestWorld world;
    HeroRig rig(world, {.capsule = false});
    bool exact = false;
    for (const std::string& line : log.Lines())
        if (line == " collider cannot be cast to CapsuleCollider") exact = true;
    EXPECT_TRUE(exact) << "the message begins with a blank";

    // A wrong collider type must not stop the driver, so the body has to cover more than 2 m in
    // one second of sprinting.
    rig.Settle();
    rig.pilot->input.camMove = kForward;
    rig.pilot->input.sprint = true;
    world.RunFor(1.f, kStep);
    EXPECT_GT(rig.Position().z, 2.f);
}

TEST(AnimationControllerSetUpTest, TheModelsAnimatorHandsItsControllerToTheBodyAndGoes) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.animatorOnModel = true});
    EXPECT_EQ(rig.driver->MainAnimator.Get(), rig.animator);
    EXPECT_TRUE(rig.animator->isInitialized());
    // The animators are counted only after these steps, so the removal of the model's one has had
    // time to take effect.
    rig.Settle();
    EXPECT_EQ(world.FindObjectsOfType<engine::Animator>().size(), 1u);
    rig.pilot->input.camMove = kForward;
    rig.pilot->input.sprint = true;
    world.RunFor(1.f, kStep);
    EXPECT_GT(rig.Position().z, 2.f) << "the body's animator drives the root motion";
}

TEST(AnimationControllerSetUpTest, ThePlayerIsFoundAmongTheParents) {
    for (bool player : {true, false}) {
        // The world is built anew in each round, so the player of the first round cannot be found
        // in the second, where no parent is one.
        testing_support::TestWorld world;
        HeroRig rig(world, {.player = player});
        EXPECT_EQ(rig.driver->isPlayer(), player);
        EXPECT_EQ(rig.driver->player(), rig.player);
    }
}

}  // namespace
}  // namespace locomotion_test
