/*
 * Follows the brain of an NPC body from pool take to return: the take gives it the quiet one, an
 * alarm or a direct request swaps it, and the return removes it. Brains come from pools of their
 * own and hang under the body as children while in use, so the tests look at the current
 * controller and at the pool counts together. Alarms enter through the status, and the relations
 * between the factions decide what they do. The sector tests just let time run and see whether the
 * body leaves by itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "NpcBodyRig.h"
#include "npc/EntityManager.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

using engine::GameObject;
using engine::Vector3;
using Game::Character::Faction;
using Game::Character::HitEntity;
using Game::Character::Relations;
using Game::Enemy::BaseControllerNPC;
using Game::Enemy::HumanoidNPC;
using Game::Enemy::NPCControllerType;
using namespace npc_body_rig;

namespace {

// NpcBodyRig is a base class, so its world and pools are ready before the `thug` member
// initialiser builds a template in them.
struct NpcBodyTest : ::testing::Test, NpcBodyRig {
    GameObject& thug = NpcTemplate("Thug");

    // Gives null both for a body without a brain and for one that holds another kind.
    static QuietBrain* Quiet(const HumanoidNPC& npc) {
        return dynamic_cast<QuietBrain*>(npc.CurrentController());
    }
    HitEntity& Disturber(Faction faction) {
        GameObject& object = world->CreateObject("Disturber");
        object.transform().SetPosition({2.f, 0.f, 0.f});
        auto& entity = object.AddComponent<HitEntity>();
        // The faction is set before the entity is initialised, and so before an alarm can ask
        // whose side it is on.
        entity.Faction = faction;
        entity.Initialization(true);
        return entity;
    }
};

// ---------------------------------------------------------------- brain switching

TEST_F(NpcBodyTest, APoolTakeGivesTheQuietBrainAsAChildThatFindsTheBodyStillWithoutOne) {
    HumanoidNPC& npc = Take(thug, {5.f, 0.f, 3.f});

    QuietBrain* brain = Quiet(npc);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Simple);
    EXPECT_EQ(brain->inits, 1);
    // The body records the new kind only after the brain's setup, so code running in that setup
    // still reads None. The parent, checked next, is already in place by then.
    EXPECT_EQ(brain->bodyTypeDuringInit, NPCControllerType::None);
    EXPECT_EQ(brain->parentDuringInit, &npc.transform());
    EXPECT_EQ(brain->transform().position(), Vector3(5.f, 0.f, 3.f));
    EXPECT_TRUE(brain->IsInited);
    EXPECT_EQ(brain->CurrentControlledNpc.Get(), &npc);
    EXPECT_EQ(npc.NPCAnimator->controller(), quietMachine);
}

TEST_F(NpcBodyTest, AskingForTheKindAlreadyHeldReturnsThatBrainWithoutSettingItUpAgain) {
    HumanoidNPC& npc = Take(thug);
    QuietBrain* brain = Quiet(npc);

    BaseControllerNPC* returned = nullptr;
    // The brain comes back twice, as the return value and through the out parameter, and both have
    // to be the one already held.
    EXPECT_EQ(npc.ChangeController(NPCControllerType::Simple, returned), brain);
    EXPECT_EQ(returned, brain);
    // The one setup is from the pool take; asking again must not add a second.
    EXPECT_EQ(brain->inits, 1);
    EXPECT_EQ(brain->deinits, 0);
}

TEST_F(NpcBodyTest, ASwitchHandsTheOldBrainBackToItsPoolAndTheBodyBackToNoneOnReturn) {
    HumanoidNPC& npc = Take(thug);
    QuietBrain* quiet = Quiet(npc);

    npc.ChangeController(NPCControllerType::Smart);
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart);
    ASSERT_NE(dynamic_cast<CalmSmartBrain*>(npc.CurrentController()), nullptr);
    EXPECT_EQ(npc.CurrentController()->transform().parent(), &npc.transform());
    EXPECT_EQ(quiet->deinits, 1);
    EXPECT_FALSE(quiet->IsInited);
    EXPECT_EQ(InUse(*quietTemplate), 0);
    // A parked brain left under the body would go on moving with an NPC it no longer belongs to.
    EXPECT_NE(quiet->transform().parent(), &npc.transform());

    // Returning the body is enough: its brain goes back to the brain's own pool along with it.
    pool->ReturnToPool(&npc.gameObject());
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::None);
    EXPECT_EQ(npc.CurrentController(), nullptr);
    EXPECT_EQ(InUse(*smartTemplate), 0);
}

TEST_F(NpcBodyTest, AKindMissingFromTheListIsLoggedAndTheBodyKeepsTheBrainItHas) {
    HumanoidNPC& npc = Take(thug);
    QuietBrain* brain = Quiet(npc);
    testing_support::LogCapture log;

    BaseControllerNPC* returned = nullptr;
    EXPECT_NO_THROW(npc.ChangeController(NPCControllerType::Bot, returned));

    EXPECT_TRUE(log.Contains("Controller type 'Bot' for NPC 'Thug(Clone)' not assigned!"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The out parameter receives the brain the body kept, not null, so a caller has to compare
    // kinds to notice the failure.
    EXPECT_EQ(returned, brain);
    EXPECT_EQ(npc.CurrentController(), brain);
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Simple);
    EXPECT_TRUE(brain->IsInited);
    EXPECT_EQ(brain->deinits, 0);
}

TEST_F(NpcBodyTest, ABodyWithoutItsQuietBrainStillComesFromThePoolAliveAndRegistered) {
    GameObject& broken = NpcTemplate("Broken", /*withQuiet=*/false);
    testing_support::LogCapture log;

    HumanoidNPC* npc = nullptr;
    // The take itself asks for the quiet brain, so the missing entry is met in there and must not
    // stop the rest of the setup.
    ASSERT_NO_THROW(npc = &Take(broken));

    EXPECT_TRUE(log.Contains("Controller type 'Simple' for NPC 'Broken(Clone)' not assigned!"));
    EXPECT_EQ(npc->CurrentController(), nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::None);
    WatchedStatus& status = Status(*npc);
    EXPECT_FLOAT_EQ(status.Health.Current, 100.f);
    EXPECT_TRUE(Game::Character::Extras::EntityManager::Instance().IsRegistered(status));
    // An alarm still gives it the combat brain it does have.
    status.OnStatusAlarm(&Disturber(Faction::Mafia));
    EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::Smart);
}

TEST_F(NpcBodyTest, AHundredTakesAndReturnsKeepEveryPoolTheSameSize) {
    HitEntity& disturber = Disturber(Faction::Mafia);
    auto cycle = [&] {
        HumanoidNPC& npc = Take(thug);
        // The alarm makes each round use both brains, the quiet one from the take and the combat
        // one.
        Status(npc).OnStatusAlarm(&disturber);
        world->Step();
        pool->ReturnToPool(&npc.gameObject());
    };
    // The first round may make new objects, so the sizes are noted after it and have to hold from
    // then on.
    cycle();
    const int made = pool->TotalItemsCount;
    const int parkedNpcs = Parked(thug), parkedQuiet = Parked(*quietTemplate),
              parkedSmart = Parked(*smartTemplate);

    for (int i = 0; i < 100; ++i) cycle();

    // A leaked object would raise the total, while one that never came back would lower a parked
    // count.
    EXPECT_EQ(pool->TotalItemsCount, made);
    EXPECT_EQ(Parked(thug), parkedNpcs);
    EXPECT_EQ(Parked(*quietTemplate), parkedQuiet);
    EXPECT_EQ(Parked(*smartTemplate), parkedSmart);
    EXPECT_EQ(InUse(thug) + InUse(*quietTemplate) + InUse(*smartTemplate), 0);
}

// ---------------------------------------------------------------- alarms

struct AlarmCase {
    std::string name;
    Faction disturber;
    /// How the disturber's side stands to the NPC's Gang.
    Relations relation;
    // When false, the quiet brain must be the same object and must not have been shut down even
    // briefly.
    bool turnsToCombat;
};

void PrintTo(const AlarmCase& c, std::ostream* os) {
    *os << c.name;
}

struct NpcAlarmTest : NpcBodyTest, ::testing::WithParamInterface<AlarmCase> {};

TEST_P(NpcAlarmTest, OnlyADisturberWhoIsNoFriendGivesTheCombatBrain) {
    const AlarmCase& c = GetParam();
    // The player's standing is set through its own call, that of another gang by an entry in the
    // list. For a disturber from Gang itself neither branch runs, so the relation in that case
    // isn't applied.
    if (c.disturber == Faction::Player)
        factions->ChangePlayerRelations(Faction::Gang, c.relation);
    else if (c.disturber != Faction::Gang)
        factions->NpcRelationsList.push_back({c.disturber, Faction::Gang, c.relation});
    HumanoidNPC& npc = Take(thug);
    QuietBrain* quiet = Quiet(npc);

    HitEntity& disturber = Disturber(c.disturber);
    Status(npc).OnStatusAlarm(&disturber);

    if (c.turnsToCombat) {
        EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart);
        auto* combat = dynamic_cast<CalmSmartBrain*>(npc.CurrentController());
        ASSERT_NE(combat, nullptr);
        ASSERT_FALSE(combat->PersonalTargets().empty());
        // The brain is handed its target in the same call that creates it, with no step in
        // between.
        EXPECT_EQ(combat->PersonalTargets().front().Get(), &disturber);
        EXPECT_TRUE(combat->ChangeOnDummy());
    } else {
        EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Simple);
        EXPECT_EQ(npc.CurrentController(), quiet);
        EXPECT_EQ(quiet->deinits, 0);
    }
}

// Neutral is enough for combat; of the relations applied here, Friendly alone keeps the quiet
// brain.
INSTANTIATE_TEST_SUITE_P(
    Disturbers, NpcAlarmTest,
    ::testing::Values(AlarmCase{"FriendlyGang", Faction::Mafia, Relations::Friendly, false},
                      AlarmCase{"FriendlyPlayer", Faction::Player, Relations::Friendly, false},
                      AlarmCase{"NeutralGang", Faction::Mafia, Relations::Neutral, true},
                      AlarmCase{"HostilePlayer", Faction::Player, Relations::Hostile, true},
                      AlarmCase{"SameGang", Faction::Gang, Relations::Hostile, true}),
    testing_support::ByName{});

TEST_F(NpcBodyTest, ASecondAlarmKeepsTheCombatBrainItAlreadyHas) {
    HumanoidNPC& npc = Take(thug);
    HitEntity& disturber = Disturber(Faction::Mafia);
    Status(npc).OnStatusAlarm(&disturber);
    BaseControllerNPC* combat = npc.CurrentController();

    Status(npc).OnStatusAlarm(&disturber);

    EXPECT_EQ(npc.CurrentController(), combat);
    // A count of one shows that no second brain was taken and dropped along the way.
    EXPECT_EQ(InUse(*smartTemplate), 1);
}

// ---------------------------------------------------------------- active sectors

struct SectorCase {
    std::string name;
    Vector3 at;
    float seconds;
    // True while the NPC is expected to be active and still counted as in use by its pool.
    bool staysOut;
};

void PrintTo(const SectorCase& c, std::ostream* os) {
    *os << c.name;
}

struct NpcSectorTest : NpcBodyTest, ::testing::WithParamInterface<SectorCase> {};

TEST_P(NpcSectorTest, ABodyOutsideTheActiveSectorsGoesBackAtTheFirstCheckAfterItsFirstSecond) {
    const SectorCase& c = GetParam();
    HumanoidNPC& npc = Take(thug, c.at);

    world->RunFor(c.seconds);

    EXPECT_EQ(npc.gameObject().activeSelf(), c.staysOut);
    EXPECT_EQ(InUse(thug), c.staysOut ? 1 : 0);
}

// The two outside cases stop at 0.9 s and 1.1 s, either side of the first second. The inside case
// runs for 3 s to show that place, not age, sends a body back.
INSTANTIATE_TEST_SUITE_P(
    Places, NpcSectorTest,
    ::testing::Values(SectorCase{"InsideForThreeSeconds", {5.f, 0.f, 0.f}, 3.f, true},
                      SectorCase{"OutsideBeforeItsFirstSecond", {400.f, 0.f, 400.f}, 0.9f, true},
                      SectorCase{"OutsideAfterItsFirstSecond", {400.f, 0.f, 400.f}, 1.1f, false}),
    testing_support::ByName{});

}  // namespace
