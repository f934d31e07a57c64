// The climbing sensors: what the two forward rays report, the grace of a lost wall, and the
// pause after a jump off the wall.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "player/ClimbingSensors.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using Game::Character::ClimbingSensors;

constexpr int kWallLayer = 11;
constexpr int kOtherLayer = 12;
constexpr float kStep = 0.02f;
/// The rays start at these heights above the body's origin; the body faces +z, 0.5 from the
/// wall's face at z = 0.5.
constexpr float kTop = 1.3f, kBottom = 0.5f;

struct Wall {
    /// Height of the wall's top above the ground.
    float height = 10.f;
    int layer = kWallLayer;
    bool trigger = false;
};

struct SensorRig {
    testing_support::TestWorld world;
    engine::GameObject* wall = nullptr;
    ClimbingSensors* sensors = nullptr;

    explicit SensorRig(Wall w = {}) {
        wall = &world.CreateObject("Wall");
        wall->SetLayer(w.layer);
        wall->transform().SetPosition({0.f, w.height / 2.f, 1.f});
        auto& box = wall->AddComponent<engine::BoxCollider>();
        box.SetSize({10.f, w.height, 1.f});
        box.SetTrigger(w.trigger);

        engine::GameObject& body = world.CreateObject("Body");
        engine::GameObject& holder = body.CreateChild("ClimbingSensors");
        sensors = &holder.AddComponent<ClimbingSensors>();
        sensors->TopPoint = &Point(holder, "TopPoint", kTop);
        sensors->BottomPoint = &Point(holder, "BottomPoint", kBottom);
        sensors->playerTransform = &body.transform();
        sensors->HookLayerMask = 1 << kWallLayer;
        world.Step(1, kStep);
    }

    static engine::Transform& Point(engine::GameObject& parent, const char* name, float height) {
        engine::GameObject& go = parent.CreateChild(name);
        go.transform().SetLocalPosition({0.f, height, 0.f});
        return go.transform();
    }

    struct Reading {
        bool wall = false, toTop = false;
    };
    /// One check, then one physics step, as the driver checks once a step.
    Reading Check() {
        Reading r;
        sensors->CheckWall(r.wall, r.toTop);
        world.Step(1, kStep);
        return r;
    }
};

struct ProbeCase {
    const char* name;
    Wall wall;
    bool hasWall;
    bool toTop;
};

class ClimbingSensorsProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ClimbingSensorsProbe, TheTwoRaysTellAWallFromItsTopEdge) {
    const ProbeCase& c = GetParam();
    SensorRig rig(c.wall);
    const SensorRig::Reading r = rig.Check();
    EXPECT_EQ(r.wall, c.hasWall);
    EXPECT_EQ(r.toTop, c.toTop);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, ClimbingSensorsProbe,
    ::testing::Values(ProbeCase{"AWallAboveBothRaysIsClimbed", {}, true, false},
                      ProbeCase{"AWallEndingBetweenTheRaysIsATopEdge", {.height = 1.f}, false, true},
                      ProbeCase{"AWallBelowBothRaysIsNothing", {.height = 0.3f}, false, false},
                      ProbeCase{"AWallOnAnotherLayerIsNothing", {.layer = kOtherLayer}, false, false},
                      ProbeCase{"ATriggerVolumeIsNoWall", {.trigger = true}, false, false}),
    testing_support::ByName{});

TEST(ClimbingSensorsGrace, ALostWallIsStillReportedForTenChecksSharedByAllGaps) {
    SensorRig rig;
    ASSERT_TRUE(rig.Check().wall);
    rig.wall->SetActive(false);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(rig.Check().wall) << "graced check " << i;
    // The wall comes back: the ticks used so far are not given back.
    rig.wall->SetActive(true);
    EXPECT_TRUE(rig.Check().wall);
    rig.wall->SetActive(false);
    for (int i = 6; i < 10; ++i) EXPECT_TRUE(rig.Check().wall) << "graced check " << i;
    EXPECT_FALSE(rig.Check().wall) << "the eleventh check without a wall is refused";
    EXPECT_FALSE(rig.Check().wall);
}

TEST(ClimbingSensorsGrace, AMemoryOlderThanHalfASecondBelongsToAnotherClimb) {
    SensorRig rig;
    ASSERT_TRUE(rig.Check().wall);
    rig.wall->SetActive(false);
    rig.world.RunFor(0.6f, kStep);
    EXPECT_FALSE(rig.Check().wall);
}

TEST(ClimbingSensorsJumpOff, AfterAJumpOffTheWallNoWallIsSeenForTheDisableTime) {
    SensorRig rig;
    ASSERT_TRUE(rig.Check().wall);
    rig.sensors->DisableSensorsForJumpOffTheWall();
    EXPECT_TRUE(rig.sensors->IsDisabled());
    int blind = 0;
    while (!rig.Check().wall && blind < 200) ++blind;
    // 1 s of 0.02 s steps; the delayed call lands on a step boundary either side.
    EXPECT_NEAR(blind * kStep, rig.sensors->disableTime, 2.f * kStep);
    EXPECT_FALSE(rig.sensors->IsDisabled());
}

TEST(ClimbingSensorsJumpOff, ADisabledCheckForgetsTheWallSoNoGraceFollowsIt) {
    SensorRig rig;
    ASSERT_TRUE(rig.Check().wall);
    rig.sensors->DisableSensorsForJumpOffTheWall();
    rig.Check();
    rig.sensors->EnableSensors();
    rig.wall->SetActive(false);
    EXPECT_FALSE(rig.Check().wall);
}

TEST(ClimbingSensorsWiring, WithoutItsProbePointsItSeesNothing) {
    SensorRig rig;
    rig.sensors->TopPoint = nullptr;
    rig.sensors->BottomPoint = nullptr;
    const SensorRig::Reading r = rig.Check();
    EXPECT_FALSE(r.wall);
    EXPECT_FALSE(r.toTop);
}

}  // namespace
