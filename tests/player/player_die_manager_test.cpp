/*
 * Tests what the hero's death sets off: the choice of ragdoll and cause, the change in faction
 * relations, the timed death screen that ends in a scheduled load, the match result with its
 * experience, and the return to life. A small fixture runs the manager on its own; the larger one
 * adds a match and a death screen, and its tests mostly enter through Die() and then step the
 * world to move the sequence along. A second death during a running sequence is ignored, and a
 * resurrection makes room for a new one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character/FactionsManager.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "content/core/GameServices.h"
#include "core/BaseProfile.h"
#include "core/PoolManager.h"
#include "match/BlackScreenFade.h"
#include "match/FlowRig.h"
#include "player/PlayerDieManager.h"
#include "quests/GameEventManager.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using namespace Game::Character;
using engine::GameObject;
using Game::GlobalComponent::PlayerDieManager;
using testing_support::TestWorld;

namespace {

// The order of the members matters: pool and manager are references into world, so world must be
// built before them. The profile comes first and is therefore destroyed last, after the world.
struct PlayerDieManagerTest : ::testing::Test {
    testing_support::Profile profile;
    TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    PlayerDieManager& manager = world.CreateObject("Death").AddComponent<PlayerDieManager>();

    ~PlayerDieManagerTest() override {}
};

// Two ragdolls are listed for Explosion and the earlier one wins. Bullet has no row, which gives
// null and not some default ragdoll.
TEST_F(PlayerDieManagerTest, TheFirstRagdollListedForTheDamageTypeIsChosen) {
    GameObject& burnt = world.CreateTemplate("Burnt", [](GameObject&) {});
    GameObject& torn = world.CreateTemplate("Torn", [](GameObject&) {});
    GameObject& wet = world.CreateTemplate("Wet", [](GameObject&) {});
    manager.RagdolChangers = {
        {DamageType::Explosion, burnt}, {DamageType::Explosion, torn}, {DamageType::Water, wet}};
    EXPECT_EQ(manager.GetSpecificRagdoll(DamageType::Explosion), &burnt);
    EXPECT_EQ(manager.GetSpecificRagdoll(DamageType::Water), &wet);
    EXPECT_EQ(manager.GetSpecificRagdoll(DamageType::Bullet), nullptr);
    EXPECT_EQ(&PlayerDieManager::Instance(), &manager);
}

// All three factions start at -20, which is Hostile. Military turns Neutral along with the police
// because the list names the two as friends; Gang has no such row and stays Hostile.
TEST_F(PlayerDieManagerTest, ThePlayersDeathMakesThePoliceAndTheirFriendsNeutral) {
    GameObject& prefab = world.CreateTemplate("Factions", [](GameObject& root) {
        auto& factions = root.AddComponent<FactionsManager>();
        factions.PlayerDefaultRelations = {
            {Faction::Police, -20.f}, {Faction::Military, -20.f}, {Faction::Gang, -20.f}};
        factions.NpcRelationsList = {{Faction::Police, Faction::Military, Relations::Friendly}};
    });
    FactionsManager& factions = *world.Instantiate(prefab).GetComponent<FactionsManager>();
    // Without this check the test could pass on relations that were never hostile to begin with.
    ASSERT_EQ(factions.GetPlayerRelations(Faction::Police), Relations::Hostile);

    manager.OnPlayerDie();

    EXPECT_EQ(factions.GetPlayerRelations(Faction::Police), Relations::Neutral);
    EXPECT_EQ(factions.GetPlayerRelations(Faction::Military), Relations::Neutral);
    EXPECT_EQ(factions.GetPlayerRelations(Faction::Gang), Relations::Hostile);
}

}  // namespace

// ---------------------------------------------------------------- the death sequence

namespace {

using DethType = SuicideAchievment::DethType;

struct CauseRow {
    const char* name;
    bool inCar;
    DamageType last;
    DethType cause;
};

class DeathCauses : public ::testing::TestWithParam<CauseRow> {};

// DeathCause is a static function of its two arguments, so no world is needed. The car outranks
// the damage: Bullet means Shooting on foot but CarAccident in a vehicle. MeleeHit has no cause of
// its own and gives None.
TEST_P(DeathCauses, FollowTheVehicleThenTheLastDamage) {
    const CauseRow& row = GetParam();
    EXPECT_EQ(PlayerDieManager::DeathCause(row.inCar, row.last), row.cause);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeathCauses,
    ::testing::Values(CauseRow{"Water", false, DamageType::Water, DethType::Drowing},
                      CauseRow{"Collision", false, DamageType::Collision, DethType::Falling},
                      CauseRow{"Explosion", false, DamageType::Explosion, DethType::Explosion},
                      CauseRow{"Bullet", false, DamageType::Bullet, DethType::Shooting},
                      CauseRow{"Melee", false, DamageType::MeleeHit, DethType::None},
                      CauseRow{"ShotInACar", true, DamageType::Bullet, DethType::CarAccident},
                      CauseRow{"DrownedInACar", true, DamageType::Water, DethType::CarAccident}),
    testing_support::ByName());

struct DeathSequenceTest : flow_test::FlowRig {
    // Declared before the screen, whose initializer takes this manager.
    PlayerDieManager& deaths = world.CreateObject("Deaths").AddComponent<PlayerDieManager>();
    flow_test::DeathScreen screen = MakeDeathScreen(deaths);

    DeathSequenceTest() {
        world.CreateObject("Info").AddComponent<PlayerInfoManager>();
        world.CreateObject("Levels").AddComponent<LevelManager>();
        MakeMatch(Game::GlobalComponent::PlayerRespawnOptions::Classic);
        // With these values the first fade takes five steps of 0.1 to reach 0.5, a letter follows
        // every 0.2 s, and the pause after the text lasts 1 s.
        deaths.BlackScreenLevel = 0.5f;
        deaths.FadeSpeed = 0.1f;
        deaths.TextTypingDelay = 0.2f;
        deaths.WaitingTime = 1.f;
        // Lets the new components start before a test kills the hero.
        world.Step();
    }
    void Die() {
        // Set before the call, so that the manager finds a hero who is already dead.
        hero->Dead = true;
        deaths.OnPlayerDie();
    }
};

TEST_F(DeathSequenceTest, FadesTypesWaitsFadesToBlackThenResetsAndLoads) {
    BaseProfile::StoreValue<bool>(true, "Baton");  // a legacy weapon flag
    // Each of these characters takes three bytes in UTF-8, so typing byte by byte would show
    // broken text between the whole letters checked below.
    deaths.DeadMessage = "你死了";
    Die();
    EXPECT_TRUE(screen.deadPanel->activeSelf());
    world.Step(5);
    EXPECT_NEAR(screen.first->color.a, 0.5f, 1e-5f) << "the first fade stops at its level";
    EXPECT_EQ(screen.message->text, "你");
    world.Step(12);
    EXPECT_NEAR(screen.first->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(screen.message->text, "你死") << "whole letters, one every 0.2 s";
    world.Step(10);
    EXPECT_EQ(screen.message->text, "你死了");
    EXPECT_EQ(screen.second->color.a, 0.f) << "waiting after the message";

    world.RunFor(1.4f);
    // The second fade adds 0.2 a step, twice FadeSpeed, and so needs five steps to go from 0 to 1.
    world.Step(6);
    EXPECT_EQ(screen.second->color.a, 1.f) << "twice as fast, to full black";
    EXPECT_FALSE(deaths.deadEventTriggered);
    // The flag stored as true at the top no longer reads true, so the reset has run. The load is
    // only scheduled at this point, which is why the screen can still be examined.
    EXPECT_EQ(BaseProfile::ResolveValue<bool>("Baton", false), false);
    EXPECT_TRUE(screen.loader->IsInvoking("DelayLoad"));
}

// DeadMessage is left unset, so no typing time comes between the first fade and the 1 s pause.
TEST_F(DeathSequenceTest, AnEmptyMessageGoesStraightToThePause) {
    Die();
    world.Step(6);
    EXPECT_EQ(screen.message->text, "");
    world.RunFor(1.f);
    world.Step(10);
    EXPECT_EQ(screen.second->color.a, 1.f);
    EXPECT_TRUE(screen.loader->IsInvoking("DelayLoad"));
}

struct FadeRow {
    const char* name;
    float level;
    float speed;
    // The level after capping: a BlackScreenLevel of 2 can show no more than 1.
    float firstAlpha;
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DeathFades : public DeathSequenceTest, public ::testing::WithParamInterface<FadeRow> {};

// Adding the speed step by step would not finish these fades: 0 and -0.1 never rise, and 1e-9
// would need 800 million steps to reach 0.8. The frame limit has to end them and leave the exact
// level, hence the comparisons without a tolerance.
TEST_P(DeathFades, EndWhateverTheSettings) {
    const FadeRow& row = GetParam();
    deaths.BlackScreenLevel = row.level;
    deaths.FadeSpeed = row.speed;
    Die();
    world.Step(Game::UI::BlackScreenFade::MaxFrames + 2);
    EXPECT_EQ(screen.first->color.a, row.firstAlpha);
    world.RunFor(1.f);
    world.Step(Game::UI::BlackScreenFade::MaxFrames + 2);
    EXPECT_EQ(screen.second->color.a, 1.f);
    EXPECT_TRUE(screen.loader->IsInvoking("DelayLoad"));
}

INSTANTIATE_TEST_SUITE_P(Settings, DeathFades,
                         ::testing::Values(FadeRow{"NoSpeed", 0.8f, 0.f, 0.8f},
                                           FadeRow{"NegativeSpeed", 0.8f, -0.1f, 0.8f},
                                           FadeRow{"LevelAboveFull", 2.f, 0.1f, 1.f},
                                           FadeRow{"TinySpeed", 0.8f, 1e-9f, 0.8f}),
                         testing_support::ByName());

TEST_F(DeathSequenceTest, TheMatchResultIsShownAndItsExperienceGrantedOnlyWhenEarned) {
    auto& score = world.CreateObject("Score").AddComponent<engine::Text>();
    auto& panel = world.CreateObject("Result").AddComponent<Game::UI::ResultPanel>();
    panel.ScoreText = &score;
    // The panel is attached before the death because the result is written to it during
    // OnPlayerDie, with no step in between.
    match->ResultPanel = &panel;
    const int before = PlayerInfoManager::Experience();
    Die();
    EXPECT_EQ(score.text, "分数 0 pts.");
    EXPECT_EQ(PlayerInfoManager::Experience(), before) << "the first to fall earns nothing";
}

TEST_F(DeathSequenceTest, TheHeroesRankIsTheParticipantsAliveWhenHeFell) {
    auto& rank = world.CreateObject("Rank").AddComponent<engine::Text>();
    auto& panel = world.CreateObject("Result").AddComponent<Game::UI::ResultPanel>();
    panel.RankText = &rank;
    match->ResultPanel = &panel;
    // The count is taken as it stood when the hero fell, so 12 gives rank 12 and not 11.
    match->AlivePlayers = 12;
    match->playerPoints = 300;
    const int before = PlayerInfoManager::Experience();
    Die();
    EXPECT_EQ(rank.text, "等级 #12");
    EXPECT_GT(PlayerInfoManager::Experience(), before);
}

// The flag belongs to one death only. If it stayed set, a later death on foot would be reported as
// a car accident too.
TEST_F(DeathSequenceTest, ADeathInACarReportsTheAccidentAndClearsTheFlag) {
    deaths.dieInCar = true;
    hero->LastDamageType = DamageType::Bullet;
    Die();
    EXPECT_EQ(deaths.LastDeathCause, DethType::CarAccident);
    EXPECT_FALSE(deaths.dieInCar);
}

/// A quest or achievement that notes every death it hears of.
struct DeathListener : Game::GlobalComponent::Qwest::IEvent {
    std::vector<DethType> heard;
    void PlayerDeadEvent(DethType cause) override { heard.push_back(cause); }
};

TEST_F(DeathSequenceTest, QuestsAndAchievementsHearOnceHowThePlayerDied) {
    auto& events =
        world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    DeathListener listener;
    events.AddReceiver(listener);
    hero->LastDamageType = DamageType::Water;
    Die();
    world.Step(3);
    // Repeated while the sequence is running; the listener must still have heard a single cause.
    deaths.OnPlayerDie();
    EXPECT_EQ(listener.heard, std::vector<DethType>{DethType::Drowing});

    // Coming back to life lets the next death be reported. The last damage is still Water, yet the
    // car decides the second cause.
    deaths.OnPlayerResurrected();
    deaths.dieInCar = true;
    Die();
    EXPECT_EQ(listener.heard, (std::vector<DethType>{DethType::Drowing, DethType::CarAccident}));
    // The listener is local to this test while the manager lives in the fixture's world and
    // outlasts it, so it has to be taken out before it goes.
    events.RemoveReceiver(listener);
}

TEST_F(DeathSequenceTest, ADeathAfterTheWinGrantsNoSecondResult) {
    // One participant left makes the next step end the match as a win, and the result is taken
    // there, before the death.
    match->AlivePlayers = 1;
    match->playerPoints = 400;
    world.Step();
    ASSERT_TRUE(match->gameEnd);
    ASSERT_TRUE(match->ResultTaken());
    // Read after the winning step, so the comparisons hold whatever the result made of the 400
    // points.
    const int points = match->playerPoints;
    const int experience = PlayerInfoManager::Experience();
    const int level = PlayerInfoManager::Level();
    EXPECT_EQ(match->grantedExperience, points / 2);
    Die();
    EXPECT_EQ(match->playerPoints, points) << "the result is not computed again";
    EXPECT_EQ(PlayerInfoManager::Experience(), experience);
    EXPECT_EQ(PlayerInfoManager::Level(), level);
}

TEST_F(DeathSequenceTest, ASecondDeathWhileTheSequenceRunsDoesNothing) {
    int heard = 0;
    // Counts the announcements; a second one would mean that the sequence had been started again.
    deaths.PlayerDiedEvent.Add([&](float) { ++heard; });
    Die();
    world.Step(3);
    deaths.OnPlayerDie();
    EXPECT_EQ(heard, 1);
}

TEST_F(DeathSequenceTest, WithTheMatchSwitchedOffTheDeathEndsNoRun) {
    host->SetActive(false);
    Die();
    world.Step(10);
    EXPECT_FALSE(screen.deadPanel->activeSelf());
    // Runs well past the 1 s pause, so a load that was merely late would show up as well.
    world.RunFor(3.f);
    EXPECT_FALSE(screen.loader->IsInvoking("DelayLoad"));
}

}  // namespace

namespace {

TEST_F(DeathSequenceTest, ComingBackToLifeStopsTheSequenceAndClosesTheDeathScreen) {
    deaths.DeadMessage = "abc";
    Die();
    // Stops the sequence partway, with the panel open and the load still ahead.
    world.Step(3);
    ASSERT_TRUE(screen.deadPanel->activeSelf());
    deaths.OnPlayerResurrected();
    EXPECT_FALSE(deaths.deadEventTriggered);
    EXPECT_FALSE(screen.deadPanel->activeSelf());
    EXPECT_EQ(screen.first->color.a, 0.f);
    // Long enough for three letters at 0.2 s each and the 1 s pause, so a sequence that had
    // survived would have typed its text and scheduled the load.
    world.RunFor(5.f);
    EXPECT_EQ(screen.message->text, "");
    EXPECT_FALSE(screen.loader->IsInvoking("DelayLoad")) << "the run goes on";
}

// Far is listed first, so taking the first entry would fail. Near and AsNear are both 4 away, and
// the tie goes to the one listed earlier: a later point has to be strictly closer to replace it.
TEST_F(DeathSequenceTest, TheResurrectedHeroStandsAtTheNearestPoint) {
    auto point = [&](const char* name, engine::Vector3 at) {
        GameObject& made = world.CreateObject(name);
        made.transform().SetPosition(at);
        deaths.RessurectPoints.emplace_back(made.transform());
    };
    point("Far", {50.f, 0.f, 0.f});
    point("Near", {-4.f, 0.f, 0.f});
    point("AsNear", {4.f, 0.f, 0.f});
    hero->transform().SetPosition({0.f, 0.f, 0.f});
    int heard = 0;
    deaths.PlayerResurrectEvent.Add([&] { ++heard; });
    deaths.RessurectPlayer();
    EXPECT_EQ(hero->transform().position(), engine::Vector3(-4.f, 0.f, 0.f)) << "the first of two as near";
    EXPECT_EQ(heard, 1);
}

TEST_F(DeathSequenceTest, ARandomStartPutsTheHeroOnARespawnPoint) {
    GameObject& spot = world.CreateObject("Spot");
    spot.transform().SetPosition({30.f, 0.f, 12.f});
    // With a single point in the list, the random choice can have only one outcome.
    deaths.RessurectPoints.emplace_back(spot.transform());
    match->PlayerRespawn = Game::GlobalComponent::PlayerRespawnOptions::Random;
    hero->OnStart();
    EXPECT_EQ(hero->transform().position(), engine::Vector3(30.f, 0.f, 12.f));

    match->PlayerRespawn = Game::GlobalComponent::PlayerRespawnOptions::Classic;
    // Moved off the spot first, so that staying at the origin proves that Classic leaves the hero
    // where he is.
    hero->transform().SetPosition({0.f, 0.f, 0.f});
    hero->OnStart();
    EXPECT_EQ(hero->transform().position(), engine::Vector3(0.f, 0.f, 0.f));
}

}  // namespace
