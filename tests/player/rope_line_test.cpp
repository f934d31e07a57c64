// The rope's line: the coil it unrolls along, and how the line unrolls, straightens, holds and
// goes away.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Rope.h"
#include "player/RopePointsMaker.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace rope_line_test {
namespace {

using engine::Vector3;
using Game::Character::Rope;
using Game::Character::RopePointsMaker;
using State = Rope::State;

RopePointsMaker RopeMaker() {
    // The first value is pi / 5, the turn from one coil point to the next. The coil runs for at
    // most 20 m, and its step length and greatest radius are both 0.1 m.
    return {0.6283185f, 0.1f, 20.f, 0.1f};
}

struct CoilCase {
    std::string name;
    float distance;
    // One point per 0.1 m step, one for the start and one for the target: 5 m gives 50 + 1 + 1 =
    // 52.
    std::size_t points;
    /// Farthest z of the coil before the last, straight piece.
    float coilEnd;
};

class Coil : public ::testing::TestWithParam<CoilCase> {};

TEST_P(Coil, RunsFromTheHookToTheTargetInTenthsOfAMetre) {
    const CoilCase& c = GetParam();
    RopePointsMaker maker = RopeMaker();
    const std::vector<Vector3> points = maker.CreateCurve(c.distance);
    ASSERT_EQ(c.points, points.size());
    EXPECT_EQ(Vector3(0.f), points.front()) << "starts at the hook";
    EXPECT_NEAR(c.distance, points.back().z, 1e-4f) << "ends on the target";
    EXPECT_NEAR(0.f, glm::length(Vector3(points.back().x, points.back().y, 0.f)), 1e-6f);
    // The last point is the target itself, so the coil's end is the one before it.
    const Vector3& lastCoil = points[points.size() - 2];
    EXPECT_NEAR(c.coilEnd, lastCoil.z, 1e-3f) << "the coil stops at 20 m; beyond it the rope is straight";
    // The last point is left out because up to 20 m it lies at the same z as the coil's end, and
    // the check for a strictly growing z would fail there.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float radius = glm::length(Vector3(points[i].x, points[i].y, 0.f));
        ASSERT_LE(radius, 0.1f + 1e-5f) << "point " << i;
        ASSERT_GT(points[i].z, points[i - 1].z) << "point " << i << " goes on toward the target";
    }
}

// Thirty metres gives as many points as twenty, 200 + 2 = 202, since the coil stops at 20 m and a
// single straight piece covers the rest. Half a metre gives 5 + 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Shots, Coil,
    ::testing::Values(CoilCase{"FiveMetres", 5.f, 52u, 5.f},
                      // Read off two positions, 5 m comes out a hair short; it is still 50 steps.
                      CoilCase{"FiveMetresRoundedDown", 4.9999995f, 52u, 5.f},
                      CoilCase{"TwentyMetres", 20.f, 202u, 20.f}, CoilCase{"ThirtyMetres", 30.f, 202u, 20.f},
                      CoilCase{"HalfAMetre", 0.5f, 7u, 0.5f}),
    testing_support::ByName{});

TEST(CoilShape, ShrinksToNothingAtTheTargetAndStraightensOut) {
    RopePointsMaker maker = RopeMaker();
    // The coil read below is the one this call leaves in the maker, so it has to come first.
    maker.CreateCurve(20.f);
    const auto& coil = maker.cpoints();
    // The radius is proportional to the distance still to go: one step from the hook 19.9 m
    // remain, which gives about 0.0995 m. At the coil's end nothing remains and the radius is
    // zero.
    EXPECT_NEAR(std::tan(0.1f / 20.f) * 19.9f, coil[1].r, 1e-5f) << "widest next to the hook";
    EXPECT_NEAR(0.6283185f, coil[1].phi, 1e-6f) << "a fifth of a half turn per step";
    EXPECT_NEAR(0.f, coil[coil.size() - 2].r, 1e-6f) << "no radius at the far end";
    for (const Vector3& p : maker.straighteningPoints(1.f)) {
        ASSERT_NEAR(0.f, p.x, 1e-6f);
        ASSERT_NEAR(0.f, p.y, 1e-6f);
    }
    // The argument is the share of the straightening already done. At 0.5 the radius is half,
    // about 0.0498 m, and at 1 the points lie on the axis.
    const auto half = maker.straighteningPoints(0.5f);
    EXPECT_NEAR(coil[1].r * 0.5f, glm::length(Vector3(half[1].x, half[1].y, 0.f)), 1e-6f);
}

TEST(CoilShape, ABrokenDistanceStillGivesAShortFiniteLine) {
    RopePointsMaker maker = RopeMaker();
    // None of these is a usable length. A step count taken straight from them could be huge or
    // undefined, so the result must stay within the 202 points of a full coil and hold finite
    // numbers.
    for (float distance : {std::nanf(""), INFINITY, -3.f}) {
        const std::vector<Vector3> points = maker.CreateCurve(distance);
        ASSERT_LE(points.size(), 202u);
        for (const Vector3& p : points)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

/// A hook in the air and the rope object with its line on it, as the hero carries them.
class RopeLine : public ::testing::Test {
  protected:
    // Seconds per frame; the frame counts in the tests follow from it, so 5 frames are 0.1 s.
    static constexpr float kStep = 0.02f;

    RopeLine() {
        hook.transform().SetPosition({0.f, 1.5f, 0.f});
        // The rope reports its progress through this material, and Progress() reads it back from
        // there.
        line.SetSharedMaterial(engine::Material::Create("Rope"));
        rope.HookPlaceholder = &hook.transform();
    }

    void Frames(int n) { world.Step(n, kStep); }
    float Progress() const {
        // The fallback of -1 lies outside the range of 0 to 1, so a progress that was never
        // written cannot be mistaken for a real one.
        return line.sharedMaterial()->GetFloat(engine::LineRenderer::kProgressName, -1.f);
    }
    /// The line's far end in world space.
    Vector3 LineEnd() const { return ropeObject.transform().TransformPoint(line.positions.back()); }

    // Must stay the first member: the references below are initialised from it in order of
    // declaration.
    testing_support::TestWorld world;
    engine::GameObject& hook = world.CreateObject("HookPlaceholder");
    engine::GameObject& ropeObject = world.CreateObject("Rope");
    engine::LineRenderer& line = ropeObject.AddComponent<engine::LineRenderer>();
    Rope& rope = ropeObject.AddComponent<Rope>();
};

TEST_F(RopeLine, AShotAtAWallUnrollsStraightensAndHolds) {
    EXPECT_FALSE(rope.RopeEnabled()) << "hidden until the first shot";
    const Vector3 wall{0.f, 1.5f, 30.f};
    // Unrolling and straightening take 0.2 s each, 10 frames apiece. The checks come after 5, 11
    // and 22 frames, so the last two fall just past a change of state and not exactly on it.
    rope.ShootTarget(wall, 0.2f, 0.2f, false);
    EXPECT_TRUE(rope.RopeEnabled());
    EXPECT_EQ(State::increasing, rope.state());
    EXPECT_EQ(202, line.positionCount());
    EXPECT_FLOAT_EQ(0.f, Progress()) << "nothing shown at the moment of the shot";
    Frames(5);
    // A frame advances the progress by 0.02 / 0.2 = 0.1, so the tolerance is about half a frame.
    EXPECT_NEAR(0.5f, Progress(), 0.051f) << "half unrolled after 0.1 s";
    Frames(6);
    EXPECT_EQ(State::straightening, rope.state());
    Frames(11);
    // Despite its name, this state keeps the rope up at full length; shrinking starts with
    // Decrease().
    EXPECT_EQ(State::decreasing, rope.state()) << "holds once straight";
    // A straight rope needs just its two ends, so the 202 points of the coil are dropped.
    ASSERT_EQ(2, line.positionCount());
    EXPECT_LT(glm::length(LineEnd() - wall), 1e-3f);

    hook.transform().SetPosition({2.f, 1.5f, 0.f});
    Frames(1);
    EXPECT_LT(glm::length(ropeObject.transform().position() - Vector3(2.f, 1.5f, 0.f)), 1e-5f)
        << "the rope follows the hand";
    EXPECT_LT(glm::length(LineEnd() - wall), 1e-3f) << "and its end stays on the wall";
}

TEST_F(RopeLine, AShotWithinAMetreDrawsNothing) {
    // The hook hangs at a height of 1.5 m, so the target is 0.8 m straight ahead of it.
    rope.ShootTarget({0.f, 1.5f, 0.8f}, 0.2f, 0.2f, false);
    EXPECT_FALSE(rope.RopeEnabled());
    EXPECT_EQ(State::disabled, rope.state());
}

TEST_F(RopeLine, AFailedShotVanishesWithoutShrinking) {
    rope.ShootFail({0.f, 0.f, 1.f}, 100.f, 0.2f, 0.2f, false);
    EXPECT_TRUE(rope.RopeEnabled());
    EXPECT_EQ(202, line.positionCount());
    bool shrankVisibly = false;
    int frames = 0;
    // The limit of 100 frames turns a rope that never goes away into a failed test instead of an
    // endless loop.
    while (rope.RopeEnabled() && frames < 100) {
        Frames(1);
        ++frames;
        // A progress strictly between 0 and 1 in this state would mean a partly shrunk rope was on
        // show for a frame.
        if (rope.state() == State::dragDecreasing && Progress() > 0.f && Progress() < 1.f)
            shrankVisibly = true;
    }
    EXPECT_FALSE(rope.RopeEnabled());
    EXPECT_EQ(State::disabled, rope.state());
    EXPECT_FALSE(shrankVisibly) << "gone on the first frame after it straightened";
    // 0.4 s at 0.02 s per frame is 20 frames, and the rope goes on the next one.
    EXPECT_NEAR(21, frames, 1) << "unrolled for 0.2 s, straightened for 0.2 s";
}

TEST_F(RopeLine, AReleasedRopeShrinksInATenthOfASecond) {
    engine::GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({3.f, 0.5f, 8.f});
    // The offset is added to the crate's position: a crate at height 0.5 with an offset of 0.5
    // puts the rope's end at height 1.
    rope.ShootMovingTarget(crate.transform(), {0.f, 0.5f, 0.f}, 0.2f, 0.2f, false);
    // 0.5 s, past the 0.4 s the rope needs to unroll and straighten.
    Frames(25);
    ASSERT_EQ(State::decreasing, rope.state());
    crate.transform().SetPosition({3.f, 0.5f, 6.f});
    Frames(1);
    EXPECT_LT(glm::length(LineEnd() - Vector3(3.f, 1.f, 6.f)), 1e-3f) << "the end rides on what it caught";

    rope.Decrease();
    Frames(2);
    EXPECT_TRUE(rope.RopeEnabled());
    // Two frames are 0.04 s of the 0.1 s, so 1 - 0.4 = 0.6 is left.
    EXPECT_NEAR(0.6f, Progress(), 0.01f) << "shrinking toward the hook";
    Frames(4);
    EXPECT_FALSE(rope.RopeEnabled()) << "gone once 0.1 s have passed";
}

TEST_F(RopeLine, ATargetThatGoesAwayLeavesTheRopeWhereItWas) {
    engine::GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({0.f, 1.f, 10.f});
    rope.ShootMovingTarget(crate.transform(), Vector3(0.f), 0.2f, 0.2f, false);
    Frames(25);
    // The rope follows the crate's transform, which is gone from here on. The end must keep the
    // last place it had.
    engine::Destroy(crate);
    Frames(3);
    EXPECT_EQ(State::decreasing, rope.state());
    EXPECT_LT(glm::length(LineEnd() - Vector3(0.f, 1.f, 10.f)), 1e-3f);
}

TEST_F(RopeLine, DisableHidesAtOnceAndANewShotStartsOver) {
    rope.ShootTarget({0.f, 1.5f, 10.f}, 0.2f, 0.2f, false);
    // 0.24 s, in the middle of straightening. The next shot must not inherit that progress or
    // state.
    Frames(12);
    rope.Disable();
    EXPECT_FALSE(rope.RopeEnabled());
    rope.ShootTarget({0.f, 1.5f, 12.f}, 0.2f, 0.2f, false);
    EXPECT_EQ(State::increasing, rope.state());
    EXPECT_EQ(0.f, Progress());
}

}  // namespace
}  // namespace rope_line_test
