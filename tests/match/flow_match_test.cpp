// The match's start, clock, odds, drop-outs, warning and HUD line.
#include <gtest/gtest.h>

#include <limits>
#include "FlowRig.h"
#include "core/BaseProfile.h"
#include "engine/scene/World.h"

#include "hud/DangerIndicator.h"
#include "match/BotSpawnManager.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace flow_test {
namespace {

using Game::UI::DangerIndicator;

/// The warning band: a panel with its image, and the text.
DangerIndicator& MakeIndicator(testing_support::TestWorld& world) {
    // Panel and text are wired on the template, so the instance has both before its first frame.
    // The image keeps the panel from being reported as incomplete.
    GameObject& indicatorTemplate = world.CreateTemplate("Danger", [](GameObject& root) {
        GameObject& panel = root.CreateChild("Panel");
        panel.AddComponent<engine::Image>();
        auto& indicator = root.AddComponent<DangerIndicator>();
        indicator.Panel = &panel;
        indicator.Text = &root.AddComponent<engine::Text>();
    });
    return *world.Instantiate(indicatorTemplate).GetComponent<DangerIndicator>();
}

TEST_F(FlowRig, TheStoredParticipantCountStartsTheMatchWithinItsBounds) {
    // Read before anything is stored, so 100 is the default. Stored values are then held between
    // 50 and 150: 200 reads back as 150 and 10 as 50.
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), 100);
    GameplayFlowManager::SetStartQuantityPlayers(200);
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), 150);
    GameplayFlowManager::SetStartQuantityPlayers(10);
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), 50);

    MakeMatch(PlayerRespawnOptions::Classic);
    // The match takes its participant count on the first frame, so the count has to be stored
    // before this step.
    world.Step();
    EXPECT_EQ(match->AlivePlayers, 50);
    EXPECT_EQ(match->playersAtStartOfThisSession, 50);
    // No HUD line is set here, and the match starts and counts without one.
    EXPECT_EQ(match->PlayerStat.Get(), nullptr);
}

// The last two fields are the zone's pause and speed as they should stand after the first frame.
struct ScaleRow {
    const char* name;
    int participants;
    float pause;
    float speed;
};

class ZoneScaling : public FlowRig, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(ZoneScaling, OnlyMoreThanAHundredParticipantsSlowTheZone) {
    const ScaleRow& row = GetParam();
    GameplayFlowManager::SetStartQuantityPlayers(row.participants);
    MakeMatch(PlayerRespawnOptions::Classic);
    // Set before the first frame, because that is when the match scales them; set later, they
    // would overwrite the result.
    zone->DefaultPauseTime = 30.f;
    zone->speedOfZoneReduction = 2.f;
    world.Step();
    EXPECT_FLOAT_EQ(zone->DefaultPauseTime, row.pause);
    EXPECT_FLOAT_EQ(zone->speedOfZoneReduction, row.speed);
}

// Above 100 the factor is participants / 100: 150 gives 1.5, so the pause grows from 30 to 45 and
// the speed drops from 2 to about 1.33. Fifty would give 0.5, but the values stay as they are.
INSTANTIATE_TEST_SUITE_P(Counts, ZoneScaling,
                         ::testing::Values(ScaleRow{"Fifty", 50, 30.f, 2.f},
                                           ScaleRow{"Hundred", 100, 30.f, 2.f},
                                           ScaleRow{"HundredAndOne", 101, 30.f * 1.01f, (1.f / 1.01f) * 2.f},
                                           ScaleRow{"HundredAndFifty", 150, 45.f, (1.f / 1.5f) * 2.f}),
                         testing_support::ByName());

TEST_F(FlowRig, WithoutAnAirDropTheZoneStartsOnTheFirstFrameAndTheClockCountsFromZero) {
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    EXPECT_TRUE(zone->IsActive);
    // The first frame starts the clock at exactly 0 and adds nothing; the ten frames after it add
    // 0.02 s each.
    EXPECT_EQ(match->sessionTime, 0.f);
    world.Step(10);
    EXPECT_NEAR(match->sessionTime, 0.2f, 1e-4f);
}

TEST_F(FlowRig, AnAirDropHoldsTheClockUntilTheShipHasLanded) {
    MakeMatch(PlayerRespawnOptions::AirDrop);
    // Switched off first, so finding it active later shows that the match turned it on.
    ship->gameObject().SetActive(false);
    world.Step(100);
    EXPECT_TRUE(ship->gameObject().activeSelf()) << "the drop ship is shown for the flight";
    // After two seconds of flight the clock has not moved from the negative start pause. It is
    // compared exactly because nothing is added to it while the ship is up.
    EXPECT_EQ(match->sessionTime, -15.f);
    EXPECT_FALSE(zone->IsActive);
}

struct MissingPartRow {
    const char* name;
    bool withShip;
    bool withHero;
};

class AirDropWithoutItsParts : public FlowRig, public ::testing::WithParamInterface<MissingPartRow> {};

// No flight can start, so no landing will ever come: the match must not wait for one.
TEST_P(AirDropWithoutItsParts, LogsOnceAndLetsTheClockRunToTheZone) {
    const MissingPartRow& row = GetParam();
    testing_support::LogCapture log;
    if (!row.withHero) {
        world.Destroy(hero->gameObject());
        // The frame in between lets the removal take effect before the match is made.
        world.Step();
    }
    MakeMatch(PlayerRespawnOptions::AirDrop);
    // Cleared after the match is built but before its first frame, which is when the air drop
    // would start.
    if (!row.withShip) match->DropShip = {};
    world.Step();
    EXPECT_LT(match->sessionTime, 0.f) << "the start pause still runs first";
    // The clock climbs from minus the pause to zero; the extra half second carries it safely past
    // the point where the zone starts.
    world.RunFor(match->PauseAtStart + 0.5f);
    EXPECT_TRUE(zone->IsActive);
    EXPECT_GE(match->sessionTime, 0.f);
    // Hundreds of frames have passed by now, so a message repeated each frame would show up in the
    // count.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the missing part is reported once";
    EXPECT_TRUE(log.Contains("the air drop needs"));
}

INSTANTIATE_TEST_SUITE_P(Missing, AirDropWithoutItsParts,
                         ::testing::Values(MissingPartRow{"NoShip", false, true},
                                           MissingPartRow{"NoHero", true, false}),
                         testing_support::ByName());

struct DamageRow {
    const char* name;
    float damage;
    int points;
};

class HitPoints : public FlowRig, public ::testing::WithParamInterface<DamageRow> {};

TEST_P(HitPoints, AreATenthOfTheWholeDamage) {
    const DamageRow& row = GetParam();
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    // Starting from 7 shows that the points are added to the total and do not replace it.
    match->playerPoints = 7;
    match->PlayerHitEnemy(row.damage);
    EXPECT_EQ(match->playerPoints, 7 + row.points);
}

// The tenth is cut towards zero: 12.5 gives 12, 1.99 gives 1 and -3.5 gives -3. Converting a float
// outside the range of int is undefined in C++, so huge and infinite damage is held at 200000000,
// which still leaves room for the total, and NaN counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Damages, HitPoints,
    ::testing::Values(DamageRow{"Whole", 125.f, 12}, DamageRow{"Fraction", 19.9f, 1},
                      DamageRow{"Negative", -35.f, -3}, DamageRow{"PastTheIntRange", 1.0e30f, 200000000},
                      DamageRow{"Infinite", std::numeric_limits<float>::infinity(), 200000000},
                      DamageRow{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    testing_support::ByName());

TEST_F(FlowRig, TheHudLineShowsKillsAndParticipantsLeft) {
    MakeMatch(PlayerRespawnOptions::Classic);
    auto& line = world.CreateObject("PlayerStat").AddComponent<engine::Text>();
    match->PlayerStat = &line;
    world.Step();
    EXPECT_EQ(line.text, "击败: 0  剩余: 100");
    // A kill by the player raises the kills and lowers the participants; a bot lost to something
    // else lowers the participants alone. Together they take 100 to 98 with one kill, and the line
    // follows without another frame.
    match->PlayerKillEnemy();
    match->BotKilledBySomething();
    EXPECT_EQ(line.text, "击败: 1  剩余: 98");
}

struct OddsRow {
    const char* name;
    float sessionTime;
    float spawn;
    float death;
    int maxLevel;
};

class Odds : public FlowRig, public ::testing::WithParamInterface<OddsRow> {};

TEST_P(Odds, GrowWithTheClockUpToTheirCaps) {
    const OddsRow& row = GetParam();
    MakeMatch(PlayerRespawnOptions::Classic).ProbabilityOfSpawnMultiplier = 0.1f;
    world.Step();
    // The clock is set and SlowUpdate called directly, with no frame in between to move the time
    // off the row's value.
    match->sessionTime = row.sessionTime;
    match->SlowUpdate();
    EXPECT_NEAR(match->probabilityOfEnemySpawn, row.spawn, 1e-4f);
    EXPECT_NEAR(match->probabilityOfEnemyDeath, row.death, 1e-4f);
    EXPECT_EQ(match->maxLevelOfBots, row.maxLevel);
}

// With a multiplier of 0.1 the spawn odds are a tenth of the seconds and the death odds twice
// that, until they stop at 20 and 40 from 200 s on. The bot level is the whole number of 40 s
// spans: 100 s gives 2, and 500 s gives 12, as the level does not stop with the odds.
INSTANTIATE_TEST_SUITE_P(Times, Odds,
                         ::testing::Values(OddsRow{"JustBeforeTheFirstLevel", 39.99f, 3.999f, 7.998f, 0},
                                           OddsRow{"FirstLevel", 40.f, 4.f, 8.f, 1},
                                           OddsRow{"HundredSeconds", 100.f, 10.f, 20.f, 2},
                                           OddsRow{"AtTheCap", 200.f, 20.f, 40.f, 5},
                                           OddsRow{"PastTheCap", 500.f, 20.f, 40.f, 12}),
                         testing_support::ByName());

TEST_F(FlowRig, NoOddsAndNoDropOutWhileEveryOtherParticipantIsABotInTheWorld) {
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    // The hero and two bots make three, so nobody is left unseen to spawn or drop out. It is set
    // after the first frame, which fills in the starting count.
    match->AlivePlayers = 3;
    Bot("First");
    Bot("Second");
    match->ProbabilityOfSpawnMultiplier = 0.1f;
    match->sessionTime = 300.f;
    match->SlowUpdate();
    EXPECT_EQ(match->probabilityOfEnemySpawn, 0.f);
    EXPECT_EQ(match->probabilityOfEnemyDeath, 0.f);
    match->RandomEnemyDeath();
    EXPECT_EQ(match->AlivePlayers, 3);
}

struct SpawnRow {
    const char* name;
    bool withSpawner;
};

class SpawnThatFails : public FlowRig, public ::testing::WithParamInterface<SpawnRow> {};

// At full odds each roll brings one drop-out of its own; a bot that could not be placed adds one.
TEST_P(SpawnThatFails, BecomesAnUnseenDropOut) {
    if (GetParam().withSpawner)
        world.CreateObject("Spawner")
            .AddComponent<Game::GlobalComponent::BotSpawnManager>()
            .MaxBotSpawnValue = 0;
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    match->ProbabilityOfSpawnMultiplier = 1.f;
    // 200 s at a multiplier of 1 gives 200, held at the raised cap of 100, where the roll cannot
    // miss. That makes the result the same on every run.
    match->MaxProbabilityOfSpawn = 100.f;
    match->sessionTime = 200.f;
    const int before = match->AlivePlayers;
    match->SlowUpdate();
    EXPECT_EQ(match->probabilityOfEnemySpawn, 100.f);
    EXPECT_EQ(match->AlivePlayers, before - 2);
    // The failed spawn must leave no entry behind in the list of bots.
    EXPECT_TRUE(match->HitEntities.empty());
}

INSTANTIATE_TEST_SUITE_P(Spawners, SpawnThatFails,
                         ::testing::Values(SpawnRow{"NoSpawner", false}, SpawnRow{"SpawnerFull", true}),
                         testing_support::ByName());

TEST_F(FlowRig, ADeadBotWaitingForItsPoolNoLongerHoldsOffTheDropOuts) {
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    match->AlivePlayers = 3;
    Bot("First");
    // The dead bot is still listed but not counted as live. Of the three participants the hero and
    // one bot are in the world, which leaves one unseen who can drop out.
    Bot("Second").Dead = true;
    EXPECT_EQ(match->LiveBots(), 1);
    match->RandomEnemyDeath();
    EXPECT_EQ(match->AlivePlayers, 2);
}

TEST_F(FlowRig, OnceTheResultIsTakenNoDeathKillOrHitBehindTheDeathScreenMovesItsCounters) {
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    match->AlivePlayers = 21;
    match->killedByPlayer = 2;
    match->playerPoints = 250;
    int experience = 0;
    match->UpdateStatPanel(experience);
    // Read after the result is taken, so the comparison below starts from whatever total the panel
    // left.
    const int points = match->playerPoints;
    ASSERT_TRUE(match->ResultTaken());

    match->BotKilledBySomething();
    match->PlayerKillEnemy();
    match->RandomEnemyDeath();
    match->PlayerHitEnemy(500.f);
    // Odds this high would surely bring a drop-out if SlowUpdate still rolled, so an unchanged
    // count is no matter of luck.
    match->ProbabilityOfSpawnMultiplier = match->MaxProbabilityOfSpawn = 100.f;
    match->sessionTime = 300.f;
    match->SlowUpdate();
    EXPECT_EQ(match->AlivePlayers, 21);
    EXPECT_EQ(match->killedByPlayer, 2);
    EXPECT_EQ(match->playerPoints, points);
}

TEST_F(FlowRig, OnlyTheMatchBotsAreParticipants) {
    MakeMatch(PlayerRespawnOptions::Classic);
    HitEntity& bot = Bot();
    // The same component as a bot but not created through the match's bots; having a HitEntity is
    // not enough to take part.
    auto& passerBy = world.CreateObject("PasserBy").AddComponent<HitEntity>();
    EXPECT_TRUE(match->IsParticipant(bot));
    EXPECT_FALSE(match->IsParticipant(passerBy));
    EXPECT_FALSE(match->IsParticipant(*hero));
}

TEST_F(FlowRig, AWarningShowsWhileThePlayerIsOutsideTheZoneButNotDuringTheStartPause) {
    DangerIndicator& indicator = MakeIndicator(world);
    MakeMatch(PlayerRespawnOptions::AirDrop);
    hero->transform().SetPosition({50.f, 0.f, 0.f});
    world.Step(5);
    EXPECT_FALSE(indicator.IsActive()) << "the start pause raises no warning";

    // Changing the mode and giving the clock a positive time ends the pause without flying the
    // drop.
    match->PlayerRespawn = PlayerRespawnOptions::Classic;
    match->sessionTime = 1.f;
    zone->CurrentZoneCenter = {0.f, 0.f, 0.f};
    zone->CurrentZoneRadius = 10.f;
    world.Step();
    ASSERT_TRUE(indicator.IsActive());
    EXPECT_EQ(indicator.Text->text, "到安全区里去！");

    // Three units from the centre is well inside the radius of 10, and the next frame takes the
    // warning down.
    hero->transform().SetPosition({3.f, 0.f, 0.f});
    world.Step();
    EXPECT_FALSE(indicator.IsActive());
}

TEST_F(FlowRig, APlayerExactlyOnTheZonesEdgeIsInsideAndGetsNoWarning) {
    DangerIndicator& indicator = MakeIndicator(world);
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    ASSERT_TRUE(zone->IsActive);
    // A shrinking zone would change the radius during the step between setting it and checking the
    // warning, and the edge would no longer be exact.
    ASSERT_FALSE(zone->IsReducing) << "the zone holds still in its first pause";
    zone->CurrentZoneCenter = {4.f, 0.f, -3.f};
    zone->CurrentZoneRadius = 10.f;

    // From z = -3 to 7 is exactly 10 along one axis. These whole numbers are exact in a float, so
    // the distance equals the radius with no rounding to blur the edge.
    hero->transform().SetPosition({4.f, 0.f, 7.f});
    world.Step();
    EXPECT_FALSE(indicator.IsActive()) << "exactly on the edge";
    hero->transform().SetPosition({4.f, 0.f, 7.01f});
    world.Step();
    EXPECT_TRUE(indicator.IsActive()) << "just past the edge";
    hero->transform().SetPosition({-6.f, 0.f, -3.f});
    world.Step();
    EXPECT_FALSE(indicator.IsActive()) << "back on the edge on the other side";
}

}  // namespace
}  // namespace flow_test
