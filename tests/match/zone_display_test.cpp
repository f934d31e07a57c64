// What shows the zone: the ring on the ground, the line to the next circle and the bar of
// sliders, with the player inside, between and outside the circles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Slider.h"
#include "match/CircleOfZone.h"
#include "match/DirectionToZone.h"
#include "match/LineToCircle.h"
#include "match/PositionsSlidersManager.h"
#include "match/Zone.h"
#include "player/Player.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using Game::GlobalComponent::CircleOfZone;
using Game::GlobalComponent::DirectionToZone;
using Game::GlobalComponent::LineToCircle;
using Game::GlobalComponent::PositionsSlidersManager;
using Game::GlobalComponent::Zone;

// The zone is left inactive so that a test can change its centre or pause before StartZone. The
// displays are not part of this fixture; each test adds the one it looks at.
struct ZoneDisplayTest : ::testing::Test {
    testing_support::TestWorld world;
    Game::Character::Player& player = world.CreateObject("Player").AddComponent<Game::Character::Player>();
    Zone& zone = world.CreateObject("Zone").AddComponent<Zone>();

    ZoneDisplayTest() {
        engine::Random::Seed(3);
        zone.Player = player;
        zone.StartZoneRadius = 100.f;
        // With a pause of 1000 s the circles stand still during a test, so distances measured from
        // them stay valid.
        zone.DefaultPauseTime = 1000.f;
        zone.speedOfZoneReduction = 1.f;
    }
    void Frame() { world.Step(1, 0.02f); }
    /// The zone in its first pause: current circle 100, next 50 somewhere inside.
    void StartZone() {
        zone.Activate();
        // The next circle is chosen when the zone runs its first frame, so PlacePlayer gives
        // meaningful positions only after this.
        Frame();
    }
    /// `fromNext` metres from the next circle's centre, straight away from the current centre.
    void PlacePlayer(float fromNext) {
        Vector3 away = zone.NextZoneCenter() - zone.CurrentZoneCenter;
        // When both circles share a centre there is no direction to normalise, and dividing by a
        // zero length would give NaN; +x is used instead.
        away = glm::length(away) > 0.f ? glm::normalize(away) : Vector3(1.f, 0.f, 0.f);
        player.transform().SetPosition(zone.NextZoneCenter() + away * fromNext);
    }
};

TEST_F(ZoneDisplayTest, TheRingIsAClosedCircleAtTheCentresHeightShownOnlyWhileActive) {
    auto& go = world.CreateObject("Ring");
    auto& line = go.AddComponent<engine::LineRenderer>();
    auto& ring = go.AddComponent<CircleOfZone>();
    ring.PointsCount = 8;
    // The height of 2 differs from the default 0, so a ring drawn at ground level would be
    // noticed.
    zone.StartZoneCenter = {5.f, 2.f, -3.f};
    Frame();
    EXPECT_FALSE(line.enabled()) << "the zone is not active";
    StartZone();
    Frame();
    ASSERT_TRUE(line.enabled());
    // Eight points make nine positions, because the first one is repeated at the end to close the
    // ring.
    ASSERT_EQ(line.positionCount(), 9);
    EXPECT_EQ(line.positions.front(), line.positions.back());
    for (const Vector3& p : line.positions) {
        EXPECT_NEAR(glm::distance(p, zone.CurrentZoneCenter), 100.f, 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 2.f);
    }
}

TEST_F(ZoneDisplayTest, ARingWithNoPointsCountStillDrawsAFiniteRing) {
    auto& go = world.CreateObject("Ring");
    auto& line = go.AddComponent<engine::LineRenderer>();
    go.AddComponent<CircleOfZone>().PointsCount = 0;
    StartZone();
    Frame();
    // Four positions are the smallest closed ring with an area: three corners and the first one
    // again. A count of 0 used directly as a divisor would give angles that are not finite.
    ASSERT_GE(line.positionCount(), 4);
    for (const Vector3& p : line.positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

TEST_F(ZoneDisplayTest, TheLineRunsFromThePlayerToTheNearestPointOfTheNextCircle) {
    StartZone();
    auto& go = world.CreateObject("Line");
    auto& line = go.AddComponent<engine::LineRenderer>();
    go.AddComponent<LineToCircle>();
    // 80 m from the centre of a circle of radius 50 is 80 - 50 = 30 m outside its rim, which is
    // the length expected of the line. At 20 m, further down, the player is inside and the line
    // goes away.
    PlacePlayer(80.f);
    Frame();
    ASSERT_TRUE(line.enabled());
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_NEAR(glm::distance(line.positions[1], zone.NextZoneCenter()), 50.f, 1e-2f);
    EXPECT_NEAR(glm::distance(line.positions[0], line.positions[1]), 30.f, 1e-2f);
    PlacePlayer(20.f);
    Frame();
    EXPECT_FALSE(line.enabled()) << "inside the next circle there is nothing to show";
}

TEST_F(ZoneDisplayTest, TheArrowFollowsTheHeroAndHidesOnceHeIsGone) {
    StartZone();
    PlacePlayer(80.f);
    auto& go = world.CreateObject("Arrow");
    auto& arrowBody = world.CreateObject("ArrowBody");
    // The visible arrow is an object of its own, so hiding it leaves the object that carries
    // DirectionToZone active.
    go.AddComponent<DirectionToZone>().model = arrowBody;
    go.transform().SetPosition(player.transform().position());
    Frame();
    ASSERT_TRUE(arrowBody.activeSelf());
    EXPECT_LT(glm::distance(go.transform().position(), player.transform().position()), 3.f);
    world.Destroy(player.gameObject());
    Frame();  // the hero goes at the end of this frame
    Frame();
    EXPECT_FALSE(arrowBody.activeSelf()) << "an arrow over no one would hang where the hero was";
}

struct SlidersTest : ZoneDisplayTest {
    engine::Slider& playerSlider = world.CreateObject("PlayerSlider").AddComponent<engine::Slider>();
    engine::Slider& currentSlider = world.CreateObject("CurrentSlider").AddComponent<engine::Slider>();
    engine::Slider& nextSlider = world.CreateObject("NextSlider").AddComponent<engine::Slider>();
    PositionsSlidersManager& bar = world.CreateObject("Bar").AddComponent<PositionsSlidersManager>();

    // The sliders are connected before any frame has run, so the bar finds all three on its first
    // update.
    SlidersTest() {
        bar.PlayerSlider = playerSlider;
        bar.CurrentCircleSlider = currentSlider;
        bar.NextCircleSlider = nextSlider;
    }
};

TEST_F(SlidersTest, DuringAPauseInsideTheNextCircleIs0OutsideTheCurrentIs1AndBetweenIsTheShare) {
    StartZone();
    EXPECT_TRUE(playerSlider.gameObject().activeSelf());
    // 10 m from the next centre is well inside its radius of 50, which gives 0. The 500 m below is
    // beyond the current circle as well and is held at 1.
    PlacePlayer(10.f);
    Frame();
    EXPECT_FLOAT_EQ(playerSlider.value(), 0.f);
    EXPECT_FLOAT_EQ(currentSlider.value(), 0.05f);
    PlacePlayer(500.f);
    Frame();
    EXPECT_FLOAT_EQ(playerSlider.value(), 1.f);
    // Straight away from the current centre the circles are (100 - offset) - 50 apart.
    const float offset = glm::distance(zone.NextZoneCenter(), zone.CurrentZoneCenter);
    // The player is put a quarter of the way from the next rim to the current one. With an offset
    // of 20 the gap is 30, so he stands 7.5 m past the next rim and 22.5 m short of the current
    // one: 7.5 / 30 = 0.25.
    PlacePlayer(50.f + (50.f - offset) * 0.25f);
    Frame();
    EXPECT_NEAR(playerSlider.value(), 0.25f, 1e-3f);
}

TEST_F(SlidersTest, TheSlidersHideWhileTheZoneIsOff) {
    Frame();
    EXPECT_FALSE(playerSlider.gameObject().activeSelf());
    EXPECT_FALSE(currentSlider.gameObject().activeSelf());
    EXPECT_FALSE(nextSlider.gameObject().activeSelf());
}

TEST_F(SlidersTest, WhereBothCirclesMeetAtThePlayerTheBarShowsNoNaN) {
    StartZone();
    PlacePlayer(50.f);  // on the next circle's rim
    // The current circle made the same as the next: both rims pass through the player.
    zone.CurrentZoneCenter = zone.NextZoneCenter();
    // The distances to both rims are now zero, so a share taken as one distance over their sum
    // would be 0 / 0.
    zone.CurrentZoneRadius = zone.NextZoneRadius;
    Frame();
    EXPECT_TRUE(std::isfinite(playerSlider.value()));
    // The flag is set by hand to reach the calculation used during a shrink, which here has no
    // distance left to cover between the two radii.
    zone.IsReducing = true;
    Frame();
    EXPECT_TRUE(std::isfinite(playerSlider.value()));
    EXPECT_TRUE(std::isfinite(currentSlider.value()));
}

TEST_F(SlidersTest, DuringAShrinkTheCurrentCircleMarkGoesFrom0To1) {
    // This must come before StartZone, or the first pause would last the fixture's 1000 s. 0.1 s
    // is 5 frames, well within the 20 that the loop below allows.
    zone.DefaultPauseTime = 0.1f;
    StartZone();
    PlacePlayer(10.f);
    for (int i = 0; i < 20 && !zone.IsReducing; ++i) Frame();
    ASSERT_TRUE(zone.IsReducing);
    Frame();
    EXPECT_LT(currentSlider.value(), 0.1f);
    // About 26 steps of 1 m out of the 50 m between the radii give 26 / 50 = 0.52. The tolerance
    // of 0.05 is worth 2.5 steps, so a frame more or less at the start does no harm.
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_NEAR(currentSlider.value(), 0.5f, 0.05f) << "half of 50 m shrunk at 1 m a step";
}

}  // namespace
