// The match's start, clock, odds, drop-outs, warning and HUD line.
#include <gtest/gtest.h>

#include "core/BaseProfile.h"
#include "engine/scene/World.h"
#include "flow_rig.h"
#include "hud/DangerIndicator.h"
#include "support/TestNames.h"

namespace flow_test {
namespace {

using Game::UI::DangerIndicator;

TEST_F(FlowRig, TheStoredParticipantCountStartsTheMatchWithinItsBounds) {
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), 100);
    GameplayFlowManager::SetStartQuantityPlayersValue(200);
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), 150);
    GameplayFlowManager::SetStartQuantityPlayersValue(10);
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), 50);

    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    EXPECT_EQ(match->AlivePlayers, 50);
    EXPECT_EQ(match->playersAtStartOfThisSession, 50);
    EXPECT_EQ(match->PlayerStat.Get(), nullptr);
}

struct ScaleRow {
    const char* name;
    int participants;
    float pause;
    float speed;
};

class ZoneScaling : public FlowRig, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(ZoneScaling, OnlyMoreThanAHundredParticipantsSlowTheZone) {
    const ScaleRow& row = GetParam();
    GameplayFlowManager::SetStartQuantityPlayersValue(row.participants);
    MakeMatch(PlayerRespawnOptions::Classic);
    zone->DefaultPauseTime = 30.f;
    zone->speedOfZoneReduction = 2.f;
    world.Step();
    EXPECT_FLOAT_EQ(zone->DefaultPauseTime, row.pause);
    EXPECT_FLOAT_EQ(zone->speedOfZoneReduction, row.speed);
}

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
    EXPECT_EQ(match->sessionTime, 0.f);
    world.Step(10);
    EXPECT_NEAR(match->sessionTime, 0.2f, 1e-4f);
}

TEST_F(FlowRig, AnAirDropHoldsTheClockUntilTheShipHasLanded) {
    MakeMatch(PlayerRespawnOptions::AirDrop);
    ship->gameObject().SetActive(false);
    world.Step(100);
    EXPECT_TRUE(ship->gameObject().activeSelf()) << "the drop ship is shown for the flight";
    EXPECT_EQ(match->sessionTime, -15.f);
    EXPECT_FALSE(zone->IsActive);
}

TEST_F(FlowRig, TheHudLineShowsKillsAndParticipantsLeft) {
    MakeMatch(PlayerRespawnOptions::Classic);
    auto& line = world.CreateObject("PlayerStat").AddComponent<engine::Text>();
    match->PlayerStat = &line;
    world.Step();
    EXPECT_EQ(line.text, "击败: 0  剩余: 100");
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
    match->sessionTime = row.sessionTime;
    match->SlowUpdate();
    EXPECT_NEAR(match->probabilityOfEnemySpawn, row.spawn, 1e-4f);
    EXPECT_NEAR(match->probabilityOfEnemyDeath, row.death, 1e-4f);
    EXPECT_EQ(match->maxLevelOfBots, row.maxLevel);
}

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

TEST_F(FlowRig, ADeadBotWaitingForItsPoolNoLongerHoldsOffTheDropOuts) {
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    match->AlivePlayers = 3;
    Bot("First");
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
    const int points = match->playerPoints;
    ASSERT_TRUE(match->ResultTaken());

    match->BotKilledBySomething();
    match->PlayerKillEnemy();
    match->RandomEnemyDeath();
    match->PlayerHitEnemy(500.f);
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
    auto& passerBy = world.CreateObject("PasserBy").AddComponent<HitEntity>();
    EXPECT_TRUE(match->IsParticipant(bot));
    EXPECT_FALSE(match->IsParticipant(passerBy));
    EXPECT_FALSE(match->IsParticipant(*hero));
}

TEST_F(FlowRig, AWarningShowsWhileThePlayerIsOutsideTheZoneButNotDuringTheStartPause) {
    GameObject& indicatorTemplate = world.CreateTemplate("Danger", [](GameObject& root) {
        GameObject& panel = root.CreateChild("Panel");
        panel.AddComponent<engine::Image>();
        auto& indicator = root.AddComponent<DangerIndicator>();
        indicator.Panel = &panel;
        indicator.Text = &root.AddComponent<engine::Text>();
    });
    DangerIndicator& indicator = *world.Instantiate(indicatorTemplate).GetComponent<DangerIndicator>();
    MakeMatch(PlayerRespawnOptions::AirDrop);
    hero->transform().SetPosition({50.f, 0.f, 0.f});
    world.Step(5);
    EXPECT_FALSE(indicator.IsActive()) << "the start pause raises no warning";

    match->PlayerRespawn = PlayerRespawnOptions::Classic;
    match->sessionTime = 1.f;
    zone->CurrentZoneCenter = {0.f, 0.f, 0.f};
    zone->CurrentZoneRadius = 10.f;
    world.Step();
    ASSERT_TRUE(indicator.IsActive());
    EXPECT_EQ(indicator.Text->text, "到安全区里去！");

    hero->transform().SetPosition({3.f, 0.f, 0.f});
    world.Step();
    EXPECT_FALSE(indicator.IsActive());
}

}  // namespace
}  // namespace flow_test
