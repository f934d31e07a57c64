// The safe zone's circle: pauses and shrinks, the next circle inside the current one, the guards
// against a shrink of no length or speed, the damage tick and the first-wins instance.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HitEntity.h"
#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "match/GameplayFlowManager.h"
#include "match/Zone.h"
#include "player/Player.h"
#include "quests/GameEventManager.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"

namespace {

using engine::Vector3;
using Game::Character::HitEntity;
using Game::Character::Player;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::Zone;
using testing_support::TestWorld;

// At 0.02 s a frame, 50 frames make one second. The frame counts in the tests below are worked out
// from this, so changing it shifts all of them.
constexpr float kStep = 0.02f;

// Members are built in the order they are declared, so the world must come first: the model and
// the zone are references to objects it creates. The zone stays inactive here, which lets a test
// change its values before calling Activate.
struct ZoneTest : ::testing::Test {
    TestWorld world;
    engine::GameObject& model = world.CreateObject("ZoneModel");
    Zone& zone = world.CreateObject("Zone").AddComponent<Zone>();

    ZoneTest() {
        // The fixed seed makes the random centres the same on each run, so a failure can be
        // repeated.
        engine::Random::Seed(11);
        zone.ZoneModel = model;
        zone.StartZoneRadius = 400.f;
        zone.StartZoneCenter = {0.f, 0.f, 0.f};
        // One second is 50 frames, far below the 1000 frames that ToFirstShrink is willing to
        // wait.
        zone.DefaultPauseTime = 1.f;
        zone.speedOfZoneReduction = 2.f;
    }
    void Frame() { world.Step(1, kStep); }
    /// Starts the zone and runs until its first pause is over and the shrink is on.
    void ToFirstShrink() {
        zone.Activate();
        Frame();  // it starts: restart and the first pause
        // The cap turns a zone that never starts shrinking into a failed assertion instead of an
        // endless loop. ASSERT_TRUE leaves only this helper, so the calling test still runs on
        // after the failure.
        for (int i = 0; i < 1000 && !zone.IsReducing; ++i) Frame();
        ASSERT_TRUE(zone.IsReducing);
    }
};

TEST_F(ZoneTest, AShrinkOf400To200AtSpeed2Lasts100StepsAndTheCentreArrivesExactly) {
    ToFirstShrink();
    // The target is read before the shrink runs, because the zone chooses another next circle once
    // it has arrived at this one.
    const Vector3 target = zone.NextZoneCenter();
    EXPECT_FLOAT_EQ(zone.CurrentZoneRadius, 400.f);
    EXPECT_FLOAT_EQ(zone.NextZoneRadius, 200.f);
    int steps = 0;
    // Each step takes 2 off the radius, so going from 400 to 200 needs (400 - 200) / 2 = 100
    // steps. The limit of 200 only ends the loop when the radius stops moving.
    while (zone.CurrentZoneRadius > 200.f && steps < 200) {
        Frame();
        ++steps;
    }
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(zone.CurrentZoneCenter, target) << "exactly, not nearly";
    EXPECT_FLOAT_EQ(model.transform().localScale().x, 200.f) << "the model follows the radius";
    // The radius arrives in a physics step, but the switch to a pause comes from the zone's frame
    // logic, so it gets two more frames. By then the following circle is chosen, with half the
    // radius again: 200 / 2 = 100.
    Frame();
    Frame();
    EXPECT_FALSE(zone.IsReducing) << "a pause follows";
    EXPECT_FLOAT_EQ(zone.NextZoneRadius, 100.f);
}

TEST_F(ZoneTest, TheNextCircleAlwaysLiesInsideTheCurrentOne) {
    zone.Activate();
    Frame();
    for (int round = 0; round < 200; ++round) {
        // Restart draws a new next circle without waiting for a pause and a shrink, which makes
        // 200 random draws cheap.
        zone.Restart();
        // A circle lies inside another when the distance between the centres plus the smaller
        // radius is at most the larger radius. With radii 400 and 200 the centres may be up to 200
        // apart; the extra 1e-3 absorbs float rounding.
        const float room = zone.CurrentZoneRadius - zone.NextZoneRadius;
        EXPECT_LE(glm::distance(zone.NextZoneCenter(), zone.CurrentZoneCenter), room + 1e-3f);
    }
}

TEST_F(ZoneTest, ManyStepsInOneFrameNeverShrinkThePastTheNextCircle) {
    zone.StartZoneRadius = 3.f;  // 3 -> 1.5 at 2 a step: a single step would overshoot
    ToFirstShrink();
    const Vector3 target = zone.NextZoneCenter();
    // The first step alone would take the radius from 3 to 1, already below 1.5, and further steps
    // in the same frame would carry it on down. The shrink therefore has to stop at the next
    // radius by itself, and the centre has to stop with it.
    world.Step(1, 0.1f);  // several physics steps before the frame looks at the timer
    EXPECT_FLOAT_EQ(zone.CurrentZoneRadius, 1.5f);
    EXPECT_EQ(zone.CurrentZoneCenter, target);
}

// Inputs for which a shrink has no usable duration: at speed 0 it would never end, at a negative
// speed the circle would grow, and a radius of 0 leaves nothing to shrink.
struct StalledShrink {
    const char* name;
    float speed;
    float startRadius;
};

// ZoneTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ZoneThatCannotShrink : public ZoneTest, public ::testing::WithParamInterface<StalledShrink> {};

TEST_P(ZoneThatCannotShrink, StaysInItsPauseWithFiniteValues) {
    zone.speedOfZoneReduction = GetParam().speed;
    zone.StartZoneRadius = GetParam().startRadius;
    zone.Activate();
    // 300 frames are 6 s against a pause of 1 s, so a shrink that was going to start would have
    // started by now.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_FALSE(zone.IsReducing);
    EXPECT_TRUE(std::isfinite(zone.CurrentZoneRadius));
    EXPECT_TRUE(std::isfinite(zone.CurrentZoneCenter.x) && std::isfinite(zone.CurrentZoneCenter.z));
    EXPECT_FLOAT_EQ(zone.CurrentZoneRadius, GetParam().startRadius);
}

// The lambda's result becomes part of each test's name, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Guards, ZoneThatCannotShrink,
                         ::testing::Values(StalledShrink{"SpeedZero", 0.f, 400.f},
                                           StalledShrink{"SpeedNegative", -1.f, 400.f},
                                           StalledShrink{"RadiusZero", 2.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NearestCase {
    const char* name;
    engine::Vector3 from;
    engine::Vector3 expected;
};

class NearestPointOnCircle : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPointOnCircle, LiesOnTheRimOnThePointsOwnSide) {
    // A circle of radius 10 around (5, 0, 5).
    const engine::Vector3 point = Zone::NearestPointOnCircle(GetParam().from, {5.f, 0.f, 5.f}, 10.f);
    EXPECT_NEAR(glm::distance(point, GetParam().expected), 0.f, 1e-4f)
        << point.x << ", " << point.y << ", " << point.z;
}

// The circle spans 5 - 10 = -5 to 5 + 10 = 15 on both axes. "Inside" lies 4 from the centre
// towards -z and is pushed outwards to z = -5, not across to the far side. "AtTheCentre" has no
// direction of its own, and the expected answer is the rim point along +x.
INSTANTIATE_TEST_SUITE_P(Points, NearestPointOnCircle,
                         ::testing::Values(NearestCase{"Outside", {35.f, 0.f, 5.f}, {15.f, 0.f, 5.f}},
                                           NearestCase{"Inside", {5.f, 0.f, 1.f}, {5.f, 0.f, -5.f}},
                                           NearestCase{"OnTheRim", {5.f, 0.f, 15.f}, {5.f, 0.f, 15.f}},
                                           NearestCase{"AtTheCentre", {5.f, 0.f, 5.f}, {15.f, 0.f, 5.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneTest, TheModelShowsOnlyWhileActive) {
    zone.Deactivate();
    EXPECT_FALSE(model.activeSelf());
    zone.Activate();
    EXPECT_TRUE(model.activeSelf());
}

TEST_F(ZoneTest, TheFirstZoneStaysTheInstanceAndADestroyedOneIsGone) {
    // This zone is created while the first one holds the instance, so it is not registered, and it
    // does not take over when the first one goes.
    Zone& later = world.CreateObject("LaterZone").AddComponent<Zone>();
    EXPECT_EQ(Zone::Instance(), &zone);
    world.Destroy(zone.gameObject());
    // The destruction is carried out during the frame, so the instance is checked only afterwards.
    // The fixture's zone reference must not be used from here on.
    Frame();
    EXPECT_EQ(Zone::Instance(), nullptr) << "a dead zone is not registered, the later one was not either";
    Zone& fresh = world.CreateObject("FreshZone").AddComponent<Zone>();
    EXPECT_EQ(Zone::Instance(), &fresh);
    (void)later;
}

/// The damage tick: a player and bots at chosen distances from a zone of radius 10.
struct ZoneDamageTest : ZoneTest {
    // The services every hit reaches: the event hub and the hit effects.
    Game::GlobalComponent::Qwest::GameEventManager& events =
        world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    Game::Weapons::BloodHitEffect& blood =
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
    Game::Weapons::SparksHitEffect& sparks =
        world.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
    Player& player = world.CreateObject("Player").AddComponent<Player>();
    GameplayFlowManager& match = world.CreateObject("Match").AddComponent<GameplayFlowManager>();

    ZoneDamageTest() {
        // Only the match's list of bots is used; its own start would switch the zone off.
        match.SetEnabled(false);
        player.Initialization(true);
        zone.Player = player;
        zone.StartZoneRadius = 10.f;
        // A pause of 100 s keeps the radius at 10 for the whole test, so the chosen distances keep
        // their meaning.
        zone.DefaultPauseTime = 100.f;
        zone.ZoneDamageValue = 5.f;
    }
    HitEntity& Bot(const char* name, Vector3 at, float health = 100.f) {
        HitEntity& bot = world.CreateObject(name).AddComponent<HitEntity>();
        // The maximum is set before Initialization, which has to fill the current health from it;
        // a bot made with 5 is expected to start with 5.
        bot.Health.Max = health;
        bot.Initialization(true);
        bot.transform().SetPosition(at);
        match.HitEntities.emplace_back(bot);
        return bot;
    }
    /// The zone starts, and its first active step is a tick.
    void Tick() {
        // Players, bots and damage settings must be in place before this call, because the damage
        // falls in the very next frame.
        zone.Activate();
        Frame();
    }
};

// The two comparisons differ: at distance 10 with radius 10 the player counts as outside, while a
// bot must be strictly farther away, as the one at 10.5 is.
TEST_F(ZoneDamageTest, ThePlayerIsHurtAtExactlyTheRadiusABotOnlyBeyondIt) {
    player.transform().SetPosition({10.f, 0.f, 0.f});
    HitEntity& onTheLine = Bot("OnTheLine", {0.f, 0.f, 10.f});
    HitEntity& beyond = Bot("Beyond", {0.f, 0.f, -10.5f});
    HitEntity& inside = Bot("Inside", {3.f, 0.f, 0.f});
    Tick();
    EXPECT_FLOAT_EQ(player.Health.Current, 95.f) << "5 % of 100";
    EXPECT_FLOAT_EQ(onTheLine.Health.Current, 100.f);
    EXPECT_FLOAT_EQ(beyond.Health.Current, 95.f);
    EXPECT_FLOAT_EQ(inside.Health.Current, 100.f);
}

TEST_F(ZoneDamageTest, WithFlatDamageThePlayerTakesTheFlatValue) {
    zone.DamageValueIsProportional = false;
    zone.ZoneDamageValue = 7.f;
    player.transform().SetPosition({50.f, 0.f, 0.f});
    Tick();
    EXPECT_FLOAT_EQ(player.Health.Current, 93.f) << "flat damage must still hurt the player";
}

TEST_F(ZoneDamageTest, WithNoBotsOnlyThePlayerIsHurtOncePerSecond) {
    player.transform().SetPosition({50.f, 0.f, 0.f});
    Tick();
    // 45 frames after the tick only 0.9 s have passed, so no second tick is due. The 30 frames
    // below bring it to 1.5 s, past the second tick and short of a third.
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_FLOAT_EQ(player.Health.Current, 95.f) << "one tick in the first second";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(player.Health.Current, 90.f) << "the next a second later";
}

TEST_F(ZoneDamageTest, ABotKilledByTheTickLeavingTheListDoesNotBreakTheTick) {
    // A bot loses the damage value itself and not a share of its health: 5 kills a bot with 5
    // health, where 5 % would take only 0.25.
    HitEntity& first = Bot("First", {0.f, 0.f, 40.f}, 5.f);
    HitEntity& second = Bot("Second", {0.f, 0.f, -40.f});
    // As the spawner does when a bot dies: it leaves the list, and the list may move in memory.
    first.DiedEvent.Add([this] {
        // The first entry is the bot that is dying only because it was added before the other, so
        // the order of the two Bot calls matters.
        match.HitEntities.erase(match.HitEntities.begin());
        match.HitEntities.shrink_to_fit();
    });
    Tick();
    EXPECT_TRUE(first.IsDead());
    EXPECT_FLOAT_EQ(second.Health.Current, 95.f) << "the bot after the dead one is still hurt";
}

TEST_F(ZoneDamageTest, AnEntryWhoseObjectIsGoneIsSkipped) {
    HitEntity& gone = Bot("Gone", {0.f, 0.f, 40.f});
    HitEntity& here = Bot("Here", {0.f, 0.f, -40.f});
    world.Destroy(gone.gameObject());
    // This frame carries out the destruction while the zone is still inactive. The list keeps its
    // dead entry, and nobody is hurt before the tick.
    Frame();
    Tick();
    EXPECT_FLOAT_EQ(here.Health.Current, 95.f);
}

}  // namespace
