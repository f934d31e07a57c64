/*
 * Checks how the entity registry tracks live and killed entities, credits kills to the player,
 * answers searches by distance and spreads alarms. The fixture loads a small scene whose builder
 * supplies the factions, the match and the player; helpers then place entities, match bots and
 * NPCs around the origin. Tests either call the registry directly or reach it through an entity's
 * own hits and deaths, then read the results from kill events, experience, match counters and
 * alarm counts. The registry is reached through a single shared instance, so listeners added by a
 * test must be removed before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "NpcServices.h"
#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "core/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "hud/UIGame.h"
#include "match/GameplayFlowManager.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/EntityManager.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "support/GameScene.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/BaseHitEffect.h"

using namespace Game::Character;
using engine::GameObject;
using engine::Vector3;
using Game::Character::Extras::EntityManager;
using Game::Enemy::ActionType;
using Game::Enemy::BaseNPC;
using Game::Enemy::BaseStatusNPC;
using Game::Enemy::SpecificNPCLinks;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::PlayerInteractionsManager;
using Game::GlobalComponent::PlayerManager;
using testing_support::TestWorld;

namespace {

// The instance is looked up on each call, so no test keeps a reference to it across a scene
// change.
EntityManager& Registry() {
    return EntityManager::Instance();
}

/// An NPC body that counts the alarms its status hands it.
class CountingNPC : public BaseNPC {
  public:
    int alarms = 0;
    // Kept so that a test can check who was blamed as well as how often the alarm arrived.
    HitEntity* lastDisturber = nullptr;
    void OnAlarm(HitEntity* disturber) override {
        ++alarms;
        lastDisturber = disturber;
    }
};

/// Counts the registry's player kill events while it lives.
struct KillCounter {
    std::vector<HitEntity*> kills;
    // The listener captures `this`, so a counter must stay where it was built and not be copied.
    // `kills` is declared first, which means it exists before the subscription can write to it.
    int token = Registry().PlayerKillEvent.Add([this](HitEntity* enemy) { kills.push_back(enemy); });
    // Without this removal the shared registry would keep calling a lambda whose counter is gone.
    ~KillCounter() { Registry().PlayerKillEvent.Remove(token); }
};

/// A game scene over an in-memory profile: the event hub, the hit effects, the factions, the
/// level curve, the match and a registered player at the origin whom the player registry and the
/// interaction manager both know.
struct EntityManagerTest : ::testing::Test {
    // Declared before `world`, because that pointer is initialised from the scene's own world.
    testing_support::GameScene scene;
    TestWorld* world = &scene.world;
    FactionsManager* factions = nullptr;
    GameplayFlowManager* match = nullptr;
    Player* player = nullptr;

    // The overrides must be in place before Load, since BuildScene is what sets `player`, and the
    // lines after Load dereference it. The empty Menu gives tests a second scene to switch to that
    // adds no entities of its own. The player gets his faction before he is initialised and
    // registered.
    EntityManagerTest() {
        scene.Override("Game", [this](engine::World& w, engine::Scene&) { BuildScene(w); });
        scene.Override("Menu", [](engine::World&, engine::Scene&) {});
        scene.Load();
        player->Faction = Faction::Player;
        player->Initialization(true);
        Registry().RegisterPlayer(*player);
    }

    void BuildScene(engine::World& w) {
        const npc_test::NpcServices made = npc_test::BuildNpcServices(w);
        factions = made.factions;
        player = made.player;
        match = &w.CreateObject("Match").AddComponent<GameplayFlowManager>();
    }

    // Position and faction are set before Initialization. The entity is live in the registry when
    // this returns, with no separate registration call, so the order in which a test calls this
    // helper is also the order of registration.
    HitEntity& Entity(const char* name, Vector3 at, Faction faction = Faction::Gang) {
        GameObject& object = world->CreateObject(name);
        object.transform().SetPosition(at);
        auto& entity = object.AddComponent<HitEntity>();
        entity.Faction = faction;
        entity.Initialization(true);
        return entity;
    }
    /// An entity that takes part in the match as one of its bots.
    HitEntity& Bot(const char* name, Vector3 at) {
        // Membership in the match's HitEntities is the only thing that sets a bot apart from a
        // plain Entity, and it is what makes its death count in the match.
        HitEntity& bot = Entity(name, at);
        match->HitEntities.emplace_back(bot);
        return bot;
    }
    /// A registered NPC (body with its temperament, then status) standing at `at`.
    BaseStatusNPC& Npc(const char* name, Vector3 at, Faction faction = Faction::Gang,
                       ActionType temperament = ActionType::Neutral) {
        // The body and its links are added before the status is initialised, so the status finds a
        // complete NPC on the same object. Like Entity, this sets the faction first.
        GameObject& object = world->CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<SpecificNPCLinks>().SmartActionType = temperament;
        object.AddComponent<CountingNPC>();
        auto& status = object.AddComponent<BaseStatusNPC>();
        status.Faction = faction;
        status.Initialization(true);
        return status;
    }
    // The body is dereferenced unchecked, so this works only for a status whose object also
    // carries a CountingNPC, as those made by Npc do.
    static int Alarms(const BaseStatusNPC& npc) { return npc.GetComponent<CountingNPC>()->alarms; }
    // The box is thin along x, so it blocks sight along the x axis. Tests step the world after
    // placing it and before they ask about visibility.
    void Wall(Vector3 at) {
        GameObject& wall = world->CreateObject("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>().SetSize({0.2f, 4.f, 4.f});
    }
};

// ---------------------------------------------------------------- registration

TEST_F(EntityManagerTest, AnEntityIsLiveOrKilledNeverBoth) {
    // Both answers are checked after each change, so an entity left in both states, or in neither,
    // fails the test.
    HitEntity& bot = Entity("Bot", {5.f, 0.f, 0.f});
    EXPECT_TRUE(Registry().IsRegistered(bot));
    EXPECT_FALSE(Registry().EntityWasKilled(bot));

    bot.Die();
    EXPECT_FALSE(Registry().IsRegistered(bot));
    EXPECT_TRUE(Registry().EntityWasKilled(bot));

    bot.Resurrect();
    EXPECT_TRUE(Registry().IsRegistered(bot));
    EXPECT_FALSE(Registry().EntityWasKilled(bot));
}

TEST_F(EntityManagerTest, ThePlayerIsTheFirstLiveHumanNotDrivenRemotely) {
    EXPECT_EQ(Registry().Player(), player);

    // A remote copy registered later never takes his place, nor does an entity that is no human.
    auto& remote = world->CreateObject("Remote").AddComponent<Player>();
    // The flag is set before registration, so the registry never sees this copy as a local player.
    remote.Remote = true;
    Registry().RegisterPlayer(remote);
    Registry().RegisterPlayer(Entity("NotHuman", {0.f, 0.f, 0.f}));
    EXPECT_EQ(Registry().Player(), player);

    // Once he is gone the next live candidate answers; a remote one never does.
    auto& second = world->CreateObject("Second").AddComponent<Player>();
    Registry().RegisterPlayer(second);
    // The remote copy was registered before `second`, so the answer `second` shows that remote
    // entries are skipped and not merely outranked. The world is stepped after each Destroy,
    // before the registry is asked again.
    world->Destroy(player->gameObject());
    world->Step();
    EXPECT_EQ(Registry().Player(), &second);
    world->Destroy(second.gameObject());
    world->Step();
    EXPECT_EQ(Registry().Player(), nullptr);
}

// ---------------------------------------------------------------- death accounting

struct DeathRow {
    std::string name;
    /// 0: the player, 1: another entity, 2: nobody, 3: the victim is the player himself.
    int killer;
    // How the player stands with the Gang faction, which is the victim's side unless the victim is
    // the player.
    Relations relation;
    // A fractional reward against a whole expected total: 12.9 must be credited as 12, cut off and
    // not rounded to 13.
    float experienceForAKill;
    int experience;
    int killEvents;
    int matchKills;
};

// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const DeathRow& row, std::ostream* os) {
    *os << row.name;
}

// GoogleTest builds a new fixture for each row, so a row starts from a freshly loaded scene and
// not from the counts the previous row left.
class DeathAccounting : public EntityManagerTest, public ::testing::WithParamInterface<DeathRow> {};

TEST_P(DeathAccounting, CreditsThePlayerOnlyForHisOwnBlowAndCountsEveryBotButNotThePlayer) {
    const DeathRow& row = GetParam();
    factions->ChangePlayerRelations(Faction::Gang, row.relation);
    HitEntity& other = Entity("Other", {9.f, 0.f, 0.f});
    // In the last case the player takes the victim's place and no bot is created, which is why
    // AlivePlayers is expected to stay at 100.
    HitEntity& victim = row.killer == 3 ? *player : Bot("Victim", {3.f, 0.f, 0.f});
    victim.ExperienceForAKill = row.experienceForAKill;
    // Indexed by `row.killer`. Slot 3 repeats the player, so there he is both the victim and the
    // owner of the last hit.
    HitEntity* killers[] = {player, &other, nullptr, player};
    victim.LastHitOwner = killers[row.killer];
    KillCounter counter;

    // Called directly, without Die or OnHit, so the row tests the registry's accounting from the
    // two fields set above and nothing about damage.
    Registry().OnDeath(victim);

    // The expected value is a total, not a gain, so it relies on the profile starting at zero
    // experience.
    EXPECT_EQ(PlayerInfoManager::Experience(), row.experience);
    // An assertion that stops the test, because the next check reads `kills[0]` and must not run
    // on an empty list.
    ASSERT_EQ(int(counter.kills.size()), row.killEvents);
    if (row.killEvents) {
        EXPECT_EQ(counter.kills[0], &victim);
    }
    EXPECT_EQ(match->killedByPlayer, row.matchKills);
    EXPECT_EQ(match->playerPoints, 100 * row.matchKills);
    EXPECT_EQ(match->AlivePlayers, row.killer == 3 ? 100 : 99) << "the player's own death is no drop-out";
    EXPECT_TRUE(Registry().EntityWasKilled(victim));
}

// Both victims come from Entity, not Bot, so the match does not know them. The kill event and the
// experience do not depend on the match; kills, points and the alive count do.
TEST_F(EntityManagerTest, DeathsOutsideTheMatchLeaveItsCountAlone) {
    HitEntity& passerBy = Entity("PasserBy", {3.f, 0.f, 0.f});
    passerBy.ExperienceForAKill = 10.f;
    passerBy.LastHitOwner = player;
    KillCounter counter;
    Registry().OnDeath(passerBy);
    // No last hit owner is named for this one, so the kill count must stay at one.
    Registry().OnDeath(Entity("Car", {6.f, 0.f, 0.f}));
    EXPECT_EQ(counter.kills.size(), 1u) << "still the player's kill";
    EXPECT_EQ(PlayerInfoManager::Experience(), 10);
    EXPECT_EQ(match->killedByPlayer, 0);
    EXPECT_EQ(match->playerPoints, 0);
    EXPECT_EQ(match->AlivePlayers, 100);
}

// Two rows show that experience and kills are separate: a foe worth 12.9 gives 12 experience and
// one kill, while a friend worth 150 gives none but still counts as a kill, worth 100 match
// points. GoogleTest requires the generated test names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeathAccounting,
    ::testing::Values(
        DeathRow{"PlayerKillsAFoeForTruncatedExperience", 0, Relations::Neutral, 12.9f, 12, 1, 1},
        DeathRow{"PlayerKillsAFriendForNoExperienceYetAKill", 0, Relations::Friendly, 150.f, 0, 1, 1},
        DeathRow{"ABotKillsABot", 1, Relations::Neutral, 150.f, 0, 0, 0},
        DeathRow{"AFallKillsWithNobodyToBlame", 2, Relations::Neutral, 150.f, 0, 0, 0},
        DeathRow{"ThePlayerFallsToHisOwnBlow", 3, Relations::Neutral, 150.f, 0, 0, 0}),
    testing_support::ByName());

// Follows one bot through two lives. The repeated report changes no total and is only logged;
// after Initialization the same object can die again, taking experience from 10 to 20 and the
// alive count from 99 to 98.
TEST_F(EntityManagerTest, ADeathReportedAgainCountsOnceUntilTheEntityLivesAgain) {
    HitEntity& victim = Bot("Victim", {3.f, 0.f, 0.f});
    victim.ExperienceForAKill = 10.f;
    victim.LastHitOwner = player;
    KillCounter counter;
    testing_support::LogCapture log;

    Registry().OnDeath(victim);
    Registry().OnDeath(victim);
    EXPECT_EQ(PlayerInfoManager::Experience(), 10);
    EXPECT_EQ(counter.kills.size(), 1u);
    EXPECT_EQ(match->killedByPlayer, 1);
    EXPECT_EQ(match->AlivePlayers, 99);
    EXPECT_TRUE(log.Contains("the death of Victim was reported again"));

    // Alive again, the next death is a new one.
    victim.Initialization(true);
    // Set again so that the second kill is credited to the player whatever Initialization leaves
    // in this field.
    victim.LastHitOwner = player;
    Registry().OnDeath(victim);
    EXPECT_EQ(PlayerInfoManager::Experience(), 20);
    EXPECT_EQ(counter.kills.size(), 2u);
    EXPECT_EQ(match->AlivePlayers, 98);
}

TEST_F(EntityManagerTest, AKillListenerThatReportsTheSameDeathAgainIsTurnedAway) {
    HitEntity& victim = Bot("Victim", {3.f, 0.f, 0.f});
    victim.LastHitOwner = player;
    int heard = 0;
    // The listener calls OnDeath while the outer OnDeath is still raising the event. That ends
    // only if the death is recorded before listeners run; otherwise each report would raise the
    // event again without end.
    int token = Registry().PlayerKillEvent.Add([&](HitEntity* enemy) {
        ++heard;
        Registry().OnDeath(*enemy);
    });
    Registry().OnDeath(victim);
    // `heard` is captured by reference, so the listener has to go before the test's locals do.
    Registry().PlayerKillEvent.Remove(token);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(match->killedByPlayer, 1);
    EXPECT_EQ(match->AlivePlayers, 99);
}

TEST_F(EntityManagerTest, ABlowOnTheDeadAndADeathAnnouncedAgainReachTheRegistryOnce) {
    HitEntity& victim = Bot("Victim", {3.f, 0.f, 0.f});
    KillCounter counter;
    // The player is named only as the owner of the hit, so the credit must travel from OnHit to
    // the registry. The first blow kills, the second lands on a dead entity, and the direct call
    // below repeats the announcement: three triggers, one kill.
    victim.OnHit(DamageType::Bullet, player, 500.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    victim.OnHit(DamageType::Bullet, player, 500.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    victim.OnDieEventCaller();
    EXPECT_EQ(counter.kills.size(), 1u);
    EXPECT_EQ(match->killedByPlayer, 1);
    EXPECT_EQ(match->AlivePlayers, 99);
}

// ---------------------------------------------------------------- queries

struct FindRow {
    std::string name;
    Vector3 at;
    float radius;
    std::string ignoreTag;
    /// Index into the fixture's entities, -1 for none.
    int expected;
};

void PrintTo(const FindRow& row, std::ostream* os) {
    *os << row.name;
}

class FindNearest : public EntityManagerTest, public ::testing::WithParamInterface<FindRow> {};

// Braced initialisers run left to right, so A is registered before B, which the tie depends on.
// The player at the origin is registered too, but lies outside the radius in every row, so he
// cannot be the answer.
TEST_P(FindNearest, TakesTheNearestStrictlyInsideTheRadius) {
    // Two at the same distance from (0, 0, 10): the first registered wins the tie.
    HitEntity* entities[] = {&Entity("A", {4.f, 0.f, 10.f}), &Entity("B", {-4.f, 0.f, 10.f}),
                             &Entity("C", {0.f, 0.f, 20.f})};
    entities[2]->gameObject().SetTag("Ally");
    const FindRow& row = GetParam();
    HitEntity* expected = row.expected < 0 ? nullptr : entities[row.expected];
    EXPECT_EQ(Registry().Find(row.at, row.radius, row.ignoreTag), expected);
}

// Worked distances: from (0, 0, 24) C is exactly 4 away, so radius 4 misses it. From (0, 0, 19) C
// is 1 away and A and B about 9.8, so ignoring C's tag at radius 7 leaves nothing. The negative
// row stands 1 from A: comparing squares alone would turn -5 into 25 and find it.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindNearest,
    ::testing::Values(FindRow{"TieKeepsTheFirstRegistered", {0.f, 0.f, 10.f}, 5.f, "", 0},
                      FindRow{"NearestWins", {-3.f, 0.f, 10.f}, 5.f, "", 1},
                      FindRow{"ExactlyAtTheRadiusIsOutside", {0.f, 0.f, 24.f}, 4.f, "", -1},
                      FindRow{"NothingInside", {0.f, 0.f, 50.f}, 5.f, "", -1},
                      FindRow{"TheIgnoredTagIsPassedOver", {0.f, 0.f, 19.f}, 7.f, "Ally", -1},
                      FindRow{"AnotherTagIsNotIgnored", {0.f, 0.f, 19.f}, 7.f, "Player", 2},
                      FindRow{"ZeroRadiusFindsNothing", {4.f, 0.f, 10.f}, 0.f, "", -1},
                      FindRow{"NegativeRadiusFindsNothing", {4.f, 0.f, 11.f}, -5.f, "", -1}),
    testing_support::ByName());

TEST_F(EntityManagerTest, TheNpcsAroundAreTheActiveNonPlayerOnesInRangeAndInSight) {
    // Unlike Find, this query includes its edge: 10 is in range at radius 10, while 10.1 is not.
    BaseStatusNPC& atRadius = Npc("AtRadius", {10.f, 0.f, 0.f});
    BaseStatusNPC& near = Npc("Near", {0.f, 0.f, 3.f});
    Npc("Far", {10.1f, 0.f, 0.f});
    Npc("Inactive", {1.f, 0.f, 0.f}).gameObject().SetActive(false);
    Npc("OnThePlayersSide", {1.f, 0.f, 0.f}, Faction::Player);
    Entity("NoNpc", {1.f, 0.f, 0.f});
    BaseStatusNPC& hidden = Npc("BehindAWall", {-5.f, 0.f, 0.f});
    Wall({-2.5f, 1.f, 0.f});
    // The wall must be part of the stepped world before the query that tests for sight.
    world->Step();

    using List = std::vector<BaseStatusNPC*>;
    // Vector comparison also checks order, and the expected order is that of registration, not
    // distance: the NPC 10 away comes before the one 3 away. The last argument turns on the sight
    // test, which drops only the one behind the wall.
    EXPECT_EQ(Registry().FindAllClosestNPCs(Vector3(0.f), 10.f, false), (List{&atRadius, &near, &hidden}));
    EXPECT_EQ(Registry().FindAllClosestNPCs(Vector3(0.f), 10.f, true), (List{&atRadius, &near}));
    EXPECT_EQ(Registry().FindAllClosestNPCs(Vector3(0.f), -10.f, false), List{});
}

TEST_F(EntityManagerTest, EntriesOfAnUnloadedSceneAreSkippedByEveryQuery) {
    HitEntity& bot = Entity("Bot", {1.f, 0.f, 0.f});
    Npc("Guard", {2.f, 0.f, 0.f});
    HitEntity& dead = Entity("Dead", {3.f, 0.f, 0.f});
    dead.Die();
    Registry().RegisterPlayer(bot);  // a player entry that goes with the scene too
    // Proves there was something to find before the scene change, so the empty answers afterwards
    // mean something.
    ASSERT_NE(Registry().Find(Vector3(0.f), 5.f, ""), nullptr);

    // A Single load replaces the current scene, so `bot`, `dead` and the fixture's `player` must
    // not be used from here on.
    world->LoadSceneNow("Menu", engine::LoadSceneMode::Single);
    world->Step();
    EXPECT_EQ(Registry().Find(Vector3(0.f), 1000.f, ""), nullptr);
    EXPECT_TRUE(Registry().FindAllClosestNPCs(Vector3(0.f), 1000.f, false).empty());
    EXPECT_EQ(Registry().Player(), nullptr);
    // These last two calls have no result to compare; the test only needs them to return normally
    // once the old entries are gone.
    Registry().ReturnToPoolAllEnemiesAroundPoint(Vector3(0.f), 1000.f);
    Registry().OverallAlarm(nullptr, nullptr, Vector3(0.f), 1000.f);
}

TEST_F(EntityManagerTest, ClearingAPlaceSendsItsActiveNpcsAndVehiclesBackToThePool) {
    const GameObject& guardTemplate = world->CreateTemplate("Guard", [](GameObject& root) {
        root.AddComponent<CountingNPC>();
        root.AddComponent<BaseStatusNPC>();
    });
    // The status sits on a child, so clearing the place has to work back from the status to the
    // pooled root, whose active flag is checked below.
    const GameObject& carTemplate = world->CreateTemplate("Car", [](GameObject& root) {
        root.CreateChild("Status").AddComponent<Game::Vehicle::VehicleStatus>();
    });
    PoolManager& pool = PoolManager::Instance();
    auto take = [&](const GameObject& from, Vector3 at) -> GameObject& {
        GameObject& copy = pool.GetFromPool(from, at, engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        // Copies are initialised after leaving the pool. Searching the children as well lets one
        // helper serve both the guard, with its status on the root, and the car.
        copy.GetComponentInChildren<HitEntity>()->Initialization(true);
        return copy;
    };
    GameObject& nearGuard = take(guardTemplate, {3.f, 0.f, 0.f});
    GameObject& farGuard = take(guardTemplate, {30.f, 0.f, 0.f});
    GameObject& car = take(carTemplate, {0.f, 0.f, 4.f});
    HitEntity& bystander = Entity("Bystander", {1.f, 0.f, 0.f});

    Registry().ReturnToPoolAllEnemiesAroundPoint(Vector3(0.f), 5.f);
    EXPECT_FALSE(nearGuard.activeSelf());
    EXPECT_FALSE(car.activeSelf()) << "the vehicle goes back whole";
    EXPECT_TRUE(farGuard.activeSelf());
    EXPECT_TRUE(bystander.gameObject().activeSelf()) << "neither an NPC nor a vehicle";
}

// ---------------------------------------------------------------- alarms

TEST_F(EntityManagerTest, AnAlarmReachesCowardsPoliceAndTheVictimsFriendsThatThePlayerSees) {
    // Makes Yakuza friends of the Gang victim, so a Yakuza NPC can be alarmed for friendship
    // alone, apart from its temperament.
    factions->NpcRelationsList = {{Faction::Gang, Faction::Yakuza, Relations::Friendly}};
    HitEntity& disturber = Entity("Disturber", {0.f, 0.f, 5.f}, Faction::Mafia);
    BaseStatusNPC& victim = Npc("Victim", {1.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    BaseStatusNPC& friendlyCoward =
        Npc("FriendlyCoward", {2.f, 0.f, 0.f}, Faction::Yakuza, ActionType::Coward);
    BaseStatusNPC& friendlyBrave =
        Npc("FriendlyBrave", {3.f, 0.f, 0.f}, Faction::Yakuza, ActionType::Agressive);
    BaseStatusNPC& police = Npc("Police", {0.f, 0.f, -3.f}, Faction::Police);
    BaseStatusNPC& stranger = Npc("Stranger", {0.f, 0.f, 3.f}, Faction::Military);
    BaseStatusNPC& farCoward = Npc("FarCoward", {30.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    // Only 6 from the victim and so within the radius of 20, but behind the wall from the player
    // at the origin. FarCoward is the opposite case, 29 away with no wall between.
    BaseStatusNPC& hiddenCoward = Npc("HiddenCoward", {-5.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    Wall({-2.5f, 1.f, 0.f});
    world->Step();

    Registry().OverallAlarm(&disturber, &victim, victim.transform().position(), 20.f);

    // The victim is a coward of its own faction, yet hears one alarm: it is not counted a second
    // time as its own friend.
    EXPECT_EQ(Alarms(victim), 1);
    EXPECT_EQ(Alarms(friendlyCoward), 2) << "a coward and the victim's friend";
    EXPECT_EQ(Alarms(friendlyBrave), 1);
    EXPECT_EQ(Alarms(police), 1);
    EXPECT_EQ(Alarms(stranger), 0);
    EXPECT_EQ(Alarms(farCoward), 0);
    EXPECT_EQ(Alarms(hiddenCoward), 0);
    EXPECT_EQ(friendlyCoward.GetComponent<CountingNPC>()->lastDisturber, &disturber);
}

TEST_F(EntityManagerTest, ADisturberNeverAlarmsItselfAndNoDisturberAlarmsNobody) {
    BaseStatusNPC& coward = Npc("Coward", {1.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    BaseStatusNPC& other = Npc("Other", {2.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    // `other` would qualify both as a coward and as the victim, so its zero count comes from the
    // null disturber alone.
    Registry().OverallAlarm(nullptr, &other, Vector3(0.f), 20.f);
    EXPECT_EQ(Alarms(other), 0);
    // A null victim is allowed: cowards in range still hear the alarm, except the one that caused
    // it.
    Registry().OverallAlarm(&coward, nullptr, Vector3(0.f), 20.f);
    EXPECT_EQ(Alarms(coward), 0);
    EXPECT_EQ(Alarms(other), 1);
}

TEST_F(EntityManagerTest, OneDisturbersAlarmsTakeEffectTwoSecondsApartAtTheLeast) {
    HitEntity& disturber = Entity("Disturber", {0.f, 0.f, 5.f});
    HitEntity& another = Entity("Another", {0.f, 0.f, 6.f});
    BaseStatusNPC& coward = Npc("Coward", {1.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    const float start = engine::Time::GameTime();
    auto alarm = [&](HitEntity& who) { Registry().OverallAlarm(&who, nullptr, Vector3(0.f), 20.f); };

    alarm(disturber);
    EXPECT_EQ(Alarms(coward), 1);
    // Nineteen steps of 0.1 s bring the clock to 1.9 s, just short of the reload.
    world->Step(19, 0.1f);
    alarm(disturber);
    EXPECT_EQ(Alarms(coward), 1) << "1.9 s after the last effective alarm";
    alarm(another);
    EXPECT_EQ(Alarms(coward), 2) << "each disturber has its own reload";
    world->Step(1, 0.1f);
    // Exact equality is needed because the next call tests the boundary itself: at 2 s the alarm
    // works again. It also shows that the attempt refused at 1.9 s did not restart the wait.
    ASSERT_EQ(engine::Time::GameTime() - start, 2.f);
    alarm(disturber);
    EXPECT_EQ(Alarms(coward), 3) << "2 s after it";
    // The alarm just accepted starts a new reload, so an immediate repeat does nothing.
    alarm(disturber);
    EXPECT_EQ(Alarms(coward), 3);
}

TEST_F(EntityManagerTest, APooledDisturberIsReloadedWhenItGoesBackToThePool) {
    const GameObject& shooterTemplate = world->CreateTemplate(
        "Shooter", [](GameObject& root) { root.AddComponent<HitEntity>().Faction = Faction::Gang; });
    BaseStatusNPC& coward = Npc("Coward", {1.f, 0.f, 0.f}, Faction::Gang, ActionType::Coward);
    PoolManager& pool = PoolManager::Instance();
    GameObject& shooter = pool.GetFromPool(shooterTemplate);
    auto alarm = [&] {
        Registry().OverallAlarm(shooter.GetComponent<HitEntity>(), nullptr, Vector3(0.f), 20.f);
    };

    // No time passes in this test, so the second call falls within the reload, and only the return
    // to the pool can explain the later success.
    alarm();
    alarm();
    EXPECT_EQ(Alarms(coward), 1);
    // The pool keeps the object, so `shooter` still refers to the same entity and the last alarm
    // comes from the same address as the first.
    ASSERT_TRUE(pool.ReturnToPool(&shooter));
    alarm();
    EXPECT_EQ(Alarms(coward), 2) << "the copy's next life starts with no reload to wait for";
}

TEST_F(EntityManagerTest, ASingleAlarmReachesOnlyAnNpcVictim) {
    HitEntity& disturber = Entity("Disturber", {0.f, 0.f, 5.f});
    // Neutral and 50 away, so the one alarm it hears shows that SingleAlarm needs neither a coward
    // nor a short distance.
    BaseStatusNPC& npc = Npc("Npc", {50.f, 0.f, 0.f});
    Registry().SingleAlarm(&disturber, &npc);
    Registry().SingleAlarm(nullptr, &npc);
    Registry().SingleAlarm(&disturber, &disturber);
    Registry().SingleAlarm(&disturber, nullptr);
    // Only the first of the four calls counts; the others lack a disturber, name a victim that is
    // no NPC, or name no victim.
    EXPECT_EQ(Alarms(npc), 1);
}

}  // namespace
