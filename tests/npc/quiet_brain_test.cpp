/*
 * Runs the brains of NPCs that do not fight in a small stepped world: how a hit hands the body to
 * the combat brain, how the body turns and walks to its move point, how an obstacle holds it, and
 * how a pedestrian goes from one road point to the next. Brains are pooled, so a parked one can
 * turn up in another body; the hit tests keep its pointer and follow it there. The pedestrian
 * reads its route as soon as the body is made, so the traffic object has to exist before MakeBody.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QuietFixture.h"
#include "engine/base/Random.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "world/RoadPoint.h"
#include "world/TrafficManager.h"

using namespace quiet_fixture;
using Game::Character::Faction;
using Game::Character::HitEntity;

namespace {

// gtest builds a new fixture for each test, so the world and its pools start afresh and a brain
// parked by one test cannot reach the next.
struct QuietBrainTest : ::testing::Test, QuietWorld {
    /// The signed heading change from world forward, degrees (positive turns right).
    static float Yaw(const Body& body) {
        // With x first, atan2 measures from +z: forward (0, 0, 1) gives 0, (1, 0, 0) gives 90 and
        // (-1, 0, 0) gives -90.
        Vector3 f = body.npc->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

// ---- Hit reaction ----

TEST_F(QuietBrainTest, AHitHandsTheBodyToTheCombatBrainAndParksTheQuietOne) {
    Body body = MakeBody({0.f, 0.f, 0.f});
    auto* quiet = body.BrainAs<SimpleHumanoidController>();
    ASSERT_NE(quiet, nullptr);
    HitEntity& player = world.CreateObject("Player").AddComponent<HitEntity>();
    player.Faction = Faction::Player;

    body.status->OnHitEvent.Invoke(&player);

    EXPECT_EQ(body.npc->CurrentControllerType(), NPCControllerType::Smart);
    EXPECT_NE(body.BrainAs<SmartHumanoidController>(), nullptr);
    EXPECT_FALSE(quiet->IsInited);
    EXPECT_FALSE(quiet->gameObject().activeSelf()) << "back in its pool";
    // A second hit reaches the combat brain only; the parked brain no longer listens.
    BaseControllerNPC* fighter = body.Brain();
    // The brain pointer must be unchanged, which shows that a hit on a fighting body does not
    // fetch a new brain.
    body.status->OnHitEvent.Invoke(&player);
    EXPECT_EQ(body.Brain(), fighter);
}

// The hit list runs over a snapshot: a handler earlier in it can park this body's quiet brain and
// hand the very same brain to another body before the brain's own handler runs. That brain must
// not answer for a hit on a body it no longer drives.
TEST_F(QuietBrainTest, ABrainHandedToAnotherBodyDuringTheHitLeavesThatBodyAlone) {
    Body first = MakeBody({0.f, 0.f, 0.f});
    auto* quiet = first.BrainAs<SimpleHumanoidController>();
    // Parking the quiet brain first takes its own handler off the list. The test's handler is
    // added next and the brain's comes back with the switch to Simple, so the test's handler runs
    // first during the hit.
    first.npc->ChangeController(NPCControllerType::Smart);
    Body second;
    first.status->OnHitEvent.Add([&](HitEntity*) {
        // The order counts: this switch puts the quiet brain in the pool, and the body made right
        // after it takes that brain out again.
        first.npc->ChangeController(NPCControllerType::Smart);
        second = MakeBody({10.f, 0.f, 0.f});
    });
    first.npc->ChangeController(NPCControllerType::Simple);
    ASSERT_EQ(first.Brain(), quiet) << "the pool hands back the parked brain";

    first.status->OnHitEvent.Invoke(nullptr);

    // The second body is filled in by the handler alone, so this also proves that the handler ran.
    ASSERT_NE(second.npc, nullptr);
    ASSERT_EQ(second.Brain(), quiet) << "the second body got the first one's brain";
    // Had the brain answered the first body's hit, it would have sent the body it drives now, the
    // second, to the Smart brain.
    EXPECT_EQ(second.npc->CurrentControllerType(), NPCControllerType::Simple);
    EXPECT_TRUE(quiet->IsInited);
}

TEST_F(QuietBrainTest, ABrainSwitchedAwayByAnAlarmNoLongerHearsTheBodysHits) {
    Body first = MakeBody({0.f, 0.f, 0.f});
    auto* quiet = first.BrainAs<SimpleHumanoidController>();
    first.npc->ChangeController(NPCControllerType::Smart);
    Body second = MakeBody({10.f, 0.f, 0.f});
    ASSERT_EQ(second.Brain(), quiet);

    // Here the brain changed bodies before the hit, so no snapshot is involved: parking it must
    // have removed its handler from the first body.
    first.status->OnHitEvent.Invoke(nullptr);

    EXPECT_EQ(second.npc->CurrentControllerType(), NPCControllerType::Simple);
}

// ---- Turning ----

struct TurnCase {
    const char* name;
    Vector3 point;
    float rotateSpeed;
    /// Heading after one 0.02 s frame, degrees.
    float yaw;
};

// QuietBrainTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct TurnTest : QuietBrainTest, ::testing::WithParamInterface<TurnCase> {};

// f = 0.5 - 0.5 cos(angle); t = min(1, RotateSpeed * 0.02 / f) of the way to the point.
TEST_P(TurnTest, TheBodyTurnsTowardItsPointByTheShareOfTheTurnNeverPastIt) {
    Body body = MakeBody({0.f, 0.f, 0.f});
    auto* brain = body.BrainAs<SimpleHumanoidController>();
    brain->RotateSpeed = GetParam().rotateSpeed;
    brain->StoppingDistance = 100.f;  // standing, so only the turn moves it
    brain->SetMovePoint(GetParam().point);
    world.Step(1, 0.02f);
    EXPECT_NEAR(Yaw(body), GetParam().yaw, 0.05f);
}

// QuarterRight: f = 0.5 and t = 0.02 / 0.5 = 0.04, so 3.6 degrees. QuarterLeftFast: t = 2 / 0.5 =
// 4 is cut to 1, the full -90. FacingThePoint has f = 0, where the division must not spoil the
// heading, and PointAbove shows that height is ignored. The 0.01 on x in FacingAway settles which
// way round to turn.
INSTANTIATE_TEST_SUITE_P(Headings, TurnTest,
                         ::testing::Values(TurnCase{"FacingThePoint", {0.f, 0.f, 5.f}, 1.f, 0.f},
                                           TurnCase{"PointAbove", {0.f, 8.f, 5.f}, 1.f, 0.f},
                                           TurnCase{"QuarterRight", {5.f, 0.f, 0.f}, 1.f, 0.04f * 90.f},
                                           TurnCase{"QuarterLeftFast", {-5.f, 0.f, 0.f}, 100.f, -90.f},
                                           TurnCase{"FacingAway", {0.01f, 0.f, -5.f}, 1.f, 0.02f * 179.885f},
                                           TurnCase{"AlmostThereFast", {1.f, 0.f, 5.f}, 50.f, 11.3099f}),
                         testing_support::ByName{});

// ---- Walking ----

TEST_F(QuietBrainTest, ItWalksToItsPointAndStandsWithinTheStoppingDistance) {
    Body body = MakeBody({0.f, 0.f, 0.f});
    auto* brain = body.BrainAs<SimpleHumanoidController>();
    brain->SetMovePoint({0.f, 0.f, 5.f});
    world.Step(2);
    EXPECT_TRUE(brain->IsMoving());
    EXPECT_TRUE(body.animator->GetBool("Walk"));

    world.RunFor(5.f);
    EXPECT_FALSE(brain->IsMoving());
    EXPECT_FALSE(body.animator->GetBool("Walk"));
    // The two bounds together say that it stopped within 0.1 m of crossing the stopping distance,
    // neither early nor by walking on toward the point.
    float left = glm::distance(body.Position(), Vector3(0.f, 0.f, 5.f));
    EXPECT_LE(left, brain->StoppingDistance);
    EXPECT_GT(left, brain->StoppingDistance - 0.1f) << "stopped on arrival, not at the point";
    Vector3 stood = body.Position();
    world.RunFor(1.f);
    EXPECT_NEAR(glm::distance(body.Position(), stood), 0.f, 1e-3f);
}

TEST_F(QuietBrainTest, APointWithinTheStoppingDistanceKeepsItStanding) {
    Body body = MakeBody({0.f, 0.f, 0.f});
    auto* brain = body.BrainAs<SimpleHumanoidController>();
    brain->SetMovePoint({0.f, 0.f, 0.9f});
    world.RunFor(1.f);
    EXPECT_FALSE(brain->IsMoving());
    EXPECT_FALSE(body.animator->GetBool("Walk"));
    EXPECT_NEAR(body.Position().z, 0.f, 1e-4f);
}

TEST_F(QuietBrainTest, AnythingInTheObstacleTriggerHoldsItUntilASecondAfterItLeft) {
    Body body = MakeBody({0.f, 0.f, 0.f});
    auto* brain = body.BrainAs<SimpleHumanoidController>();
    engine::BoxCollider& obstacle = Obstacle({0.f, 1.f, 1.f});
    brain->SetMovePoint({0.f, 0.f, 10.f});
    world.RunFor(2.f);
    EXPECT_FALSE(brain->IsMoving());
    // Its first frame's step comes before the trigger's first report.
    float held = body.Position().z;
    EXPECT_LT(held, 0.1f);
    world.RunFor(1.f);
    // An exact comparison: while held, the body may not creep even by a rounding error.
    EXPECT_EQ(body.Position().z, held);

    obstacle.gameObject().SetActive(false);
    world.RunFor(0.8f);
    EXPECT_FALSE(brain->IsMoving()) << "still held 0.8 s after the way cleared";
    // Together with the 0.8 s above this makes 1.2 s since the way cleared, past the one-second
    // wait.
    world.RunFor(0.4f);
    EXPECT_TRUE(brain->IsMoving());
    EXPECT_TRUE(body.animator->GetBool("Walk"));
}

// ---- Pedestrian routes ----

/// A sidewalk of three points: A at the origin, B 10 m ahead, C 10 m to the right of B. The
/// walker starts at A heading for B; every arrival steps on along A, B, C, A, ...
class TestTraffic : public TrafficManager {
  public:
    // The 2 beside each position bounds the line number, which the start test expects to be 1 or
    // 2. The vector is not resized afterwards, so the pointers handed out into it stay valid.
    std::vector<RoadPoint> points{{{0.f, 0.f, 0.f}, 2}, {{0.f, 0.f, 10.f}, 2}, {{10.f, 0.f, 10.f}, 2}};
    int nextRouteCalls = 0;

    RoadPoint* FindClosestPedestrianPoint(const Vector3&) override { return &points[0]; }
    RoadPoint* BestDestinationPoint(RoadPoint*) override { return &points[1]; }
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& /*line*/) override {
        ++nextRouteCalls;
        // The old target becomes the start before it is overwritten. From A to B, index 1 gives (1
        // + 1) % 3 = 2, so the next leg is B to C; from C the remainder wraps to A.
        from = to;
        to = &points[std::size_t((to - points.data() + 1) % 3)];
    }
};

struct PedestrianTest : QuietBrainTest {
    // Initialized with the fixture, after the world it lives in and before the test's body, so a
    // pedestrian finds it from the start.
    TestTraffic& traffic = world.CreateObject("Traffic").AddComponent<TestTraffic>();
    RoadPoint* A() { return &traffic.points[0]; }
    RoadPoint* B() { return &traffic.points[1]; }
    RoadPoint* C() { return &traffic.points[2]; }
};

TEST_F(PedestrianTest, ItStartsFromTheNearestPointOnALineOfThatPoint) {
    // The line is drawn at random; the seed makes the draw repeatable, and the checks accept
    // either line.
    engine::Random::Seed(7);
    Body body = MakeBody({0.f, 0.f, 0.f}, NPCControllerType::Pedestrian);
    auto* brain = body.BrainAs<PedestrianHumanoidController>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->CurrentFromPoint(), A());
    EXPECT_EQ(brain->CurrentToPoint(), B());
    EXPECT_GE(brain->CurrentLine(), 1);
    EXPECT_LE(brain->CurrentLine(), 2);
    EXPECT_EQ(brain->MovePoint, B()->Point);
}

TEST_F(PedestrianTest, OneThatArrivesAsksForItsNextLeg) {
    Body body = MakeBody({0.f, 0.f, 0.f}, NPCControllerType::Pedestrian);
    auto* brain = body.BrainAs<PedestrianHumanoidController>();
    world.RunFor(4.f);
    EXPECT_EQ(traffic.nextRouteCalls, 0) << "still under way to B";
    // The 10 m leg ends between 4 and 8 s, and the second leg is not finished by then, so exactly
    // one call is expected.
    world.RunFor(4.f);
    EXPECT_EQ(traffic.nextRouteCalls, 1);
    EXPECT_EQ(brain->CurrentFromPoint(), B());
    EXPECT_EQ(brain->CurrentToPoint(), C());
    EXPECT_EQ(brain->MovePoint, C()->Point);
}

TEST_F(PedestrianTest, OneHeldUpMoreThanFourSecondsTurnsBack) {
    Body body = MakeBody({0.f, 0.f, 0.f}, NPCControllerType::Pedestrian);
    auto* brain = body.BrainAs<PedestrianHumanoidController>();
    Obstacle({0.f, 1.f, 1.f});
    world.RunFor(3.5f);
    EXPECT_EQ(brain->CurrentToPoint(), B()) << "still waiting";
    // At 5.5 s the four-second limit has passed once, but not twice. The ends of the leg are
    // swapped by the brain itself, without asking the traffic manager.
    world.RunFor(2.f);
    EXPECT_EQ(brain->CurrentFromPoint(), B());
    EXPECT_EQ(brain->CurrentToPoint(), A());
    EXPECT_EQ(traffic.nextRouteCalls, 0) << "held up is not arrived";
}

TEST(PedestrianWithoutTraffic, StandsWhereItIsAndSaysWhyOnce) {
    QuietWorld quiet;
    // Placed before the body is made so that its first warning is caught. A count of 1 after 2 s
    // means the message is not repeated on every frame.
    testing_support::LogCapture log;
    Body body = quiet.MakeBody({3.f, 0.f, 3.f}, NPCControllerType::Pedestrian);
    quiet.world.RunFor(2.f);
    auto* brain = body.BrainAs<PedestrianHumanoidController>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->CurrentFromPoint(), nullptr);
    EXPECT_FALSE(brain->IsMoving());
    EXPECT_NEAR(glm::distance(body.Position(), Vector3(3.f, 0.f, 3.f)), 0.f, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("TrafficManager is not initialized"));
}

TEST(PedestrianWithoutRoadGraph, FindsNoPointAndStands) {
    QuietWorld quiet;
    // Unlike the test above, a manager exists but has no points to offer, so the brain has to cope
    // with a null start point as well.
    quiet.world.CreateObject("Traffic").AddComponent<TrafficManager>();
    Body body = quiet.MakeBody({3.f, 0.f, 3.f}, NPCControllerType::Pedestrian);
    quiet.world.RunFor(2.f);
    auto* brain = body.BrainAs<PedestrianHumanoidController>();
    EXPECT_EQ(brain->CurrentFromPoint(), nullptr);
    EXPECT_NEAR(glm::distance(body.Position(), Vector3(3.f, 0.f, 3.f)), 0.f, 1e-4f);
}

}  // namespace
