// Townspeople in the "Game" city: taken from their pools on a quiet brain, they walk the streets
// on the nav mesh and wait for what blocks their way; hurt by the hero they fight or flee by
// temperament and call their friends around, a gunman shoots back through his animation, and
// once the hero is gone they calm down again.
#include <gtest/gtest.h>

#include "NpcInCity.h"
#include "character/FactionsManager.h"
#include "npc/EntityManager.h"
#include "player/PlayerManager.h"
#include "support/TestNames.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using content::NpcKind;
using Game::Character::DamageType;
using Game::Enemy::ActionState;
using Game::Enemy::ActionType;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class NpcBrains : public NpcInCity {};

// Takes one citizen through quiet, combat and quiet again, checking at each swap that the new
// brain holds the body and that the old one has let go and returned to its pool.
TEST_F(NpcBrains, APooledBodyComesAliveOnItsQuietBrainAndSwapsToTheCombatBrainAndBack) {
    HumanoidNPC& npc = FaceAnNpc(NpcKind::Citizen, 12.f);
    HumanoidStatusNPC& status = StatusOf(npc);

    ASSERT_TRUE(TakenFromPool(npc.gameObject()));
    EXPECT_FALSE(status.Dead);
    EXPECT_FLOAT_EQ(status.Health.Current, status.Health.Max);
    ASSERT_EQ(npc.CurrentControllerType(), NPCControllerType::Simple);
    // Kept across the swap on purpose. The brain goes back to its pool and isn't destroyed, so it
    // can still be asked whether it let go.
    SimpleHumanoidController* quiet = SimpleBrainOf(npc);
    ASSERT_NE(quiet, nullptr) << "the quiet brain is a simple brain";
    EXPECT_TRUE(quiet->IsInited);
    EXPECT_EQ(quiet->CurrentControlledNpc.Get(), &npc);
    EXPECT_TRUE(TakenFromPool(quiet->gameObject())) << "the brain is a pooled copy";

    npc.ChangeController(NPCControllerType::Smart);
    ASSERT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart);
    SmartHumanoidController* smart = SmartBrainOf(npc);
    ASSERT_NE(smart, nullptr);
    EXPECT_TRUE(smart->IsInited);
    EXPECT_EQ(smart->CurrentControlledNpc.Get(), &npc);
    EXPECT_FALSE(quiet->IsInited) << "the quiet brain let go of the body";
    EXPECT_TRUE(BackInPool(quiet->gameObject())) << "and went back to its pool";
    Run(0.5f);
    EXPECT_TRUE(smart->IsInited) << "the combat brain keeps working without a target";

    // This overload reports the brain twice, as its result and through the reference, and both
    // must be the one already in charge. A fresh copy from the pool would lose the fight's
    // targets.
    Game::Enemy::BaseControllerNPC* same = nullptr;
    EXPECT_EQ(npc.ChangeController(NPCControllerType::Smart, same), smart) << "asking again changes nothing";
    EXPECT_EQ(same, smart);

    npc.ChangeController(NPCControllerType::Simple);
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Simple);
    // Looked up again and not compared with the first quiet brain, since the pool is free to hand
    // out another copy.
    ASSERT_NE(SimpleBrainOf(npc), nullptr);
    EXPECT_TRUE(SimpleBrainOf(npc)->IsInited);
    EXPECT_FALSE(smart->IsInited);
    EXPECT_TRUE(BackInPool(smart->gameObject()));
}

// A kind of townsperson with the temperament its combat behaviour must follow.
struct KindCase {
    std::string name;
    NpcKind kind;
    ActionType temperament;
    // Found by GoogleTest through the argument's type, so a failure shows the case's name and not
    // the bytes of the struct.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

// NpcInCity is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class NpcKinds : public NpcInCity, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NpcKinds, EachKindComesFromItsPoolOnTheQuietBrainWithItsTemperament) {
    const KindCase& c = GetParam();
    HumanoidNPC& npc = FaceAnNpc(c.kind, 12.f);
    ASSERT_TRUE(TakenFromPool(npc.gameObject()));
    // Asks the pool which prefab the body was copied from, which proves its origin better than the
    // copy's own name would.
    EXPECT_EQ(Pools().PrefabOf(&npc.gameObject())->name(), content::NpcTemplateName(c.kind));
    EXPECT_EQ(npc.CurrentControllerType(), npc.QuietControllerType);
    EXPECT_NE(npc.CurrentController(), nullptr) << "never without a brain";
    EXPECT_EQ(npc.SmartActionType(), c.temperament);
    // Compares two truth values, so it fails both for a citizen in the gang and for a thug or
    // gunman outside it.
    EXPECT_EQ(StatusOf(npc).Faction == Game::Character::Faction::Gang, c.kind != NpcKind::Citizen)
        << "thugs and gunmen are of the gang, citizens not";
    // FaceAnNpc places the body the given distance along +z from the hero, hence the 12 here as
    // well.
    EXPECT_LT(FlatDistance(PositionOf(npc), kHeroAt + engine::Vector3{0.f, 0.f, 12.f}), 0.3f)
        << "it stands where it was put";
}

INSTANTIATE_TEST_SUITE_P(City, NpcKinds,
                         ::testing::Values(KindCase{"Citizen", NpcKind::Citizen, ActionType::Coward},
                                           KindCase{"Thug", NpcKind::Thug, ActionType::Agressive},
                                           KindCase{"Gunman", NpcKind::Gunman, ActionType::Neutral}),
                         testing_support::ByName{});

// Tests of the quiet brain alone. The helper places the hero and a walker and leaves the walker's
// start and move point in the fixture for the checks.
class QuietNpc : public NpcInCity {
  protected:
    /// A citizen on the street 30 m north of the hero, facing north, with a move point
    /// `ahead` metres further up the street.
    HumanoidNPC& WalkerWithMovePointAhead(float ahead) {
        StandOnTheStreet(kHeroAt);
        start = kHeroAt + engine::Vector3{0.f, 0.f, 30.f};
        HumanoidNPC& npc = Spawn(NpcKind::Citizen, start, {0.f, 0.f, 1.f});
        movePoint = start + engine::Vector3{0.f, 0.f, ahead};
        SimpleHumanoidController* brain = SimpleBrainOf(npc);
        // ASSERT can't be used in a function that returns a value, so a missing brain is reported
        // here and the if below avoids using it.
        EXPECT_NE(brain, nullptr);
        if (brain) brain->MoveToPoint(movePoint);
        return npc;
    }
    // Both stay at the origin until WalkerWithMovePointAhead has run, so it must be called before
    // they are read.
    engine::Vector3 start{0.f}, movePoint{0.f};
};

TEST_F(QuietNpc, WalksToItsMovePointOnTheStreetAndStopsThere) {
    HumanoidNPC& npc = WalkerWithMovePointAhead(10.f);
    // Fatal, so that a badly placed point isn't mistaken for a walker that can't find its way.
    ASSERT_TRUE(OnNavMesh(movePoint)) << "the move point lies on the street's nav mesh";
    SimpleHumanoidController& brain = *SimpleBrainOf(npc);

    Run(0.5f);
    EXPECT_TRUE(brain.IsMoving());
    EXPECT_TRUE(npc.NPCAnimator->GetBool("Walk")) << "the walk state carries it";
    // At the quiet walk's 1.4 m/s the 10 m take about 7 s, so the limit of 30 s is reached only by
    // a walker that is stuck or lost.
    const bool arrived = RunUntil(
        [&] { return FlatDistance(PositionOf(npc), movePoint) <= brain.StoppingDistance + 0.3f; }, 30.f);
    ASSERT_TRUE(arrived) << "it got no closer than " << FlatDistance(PositionOf(npc), movePoint) << " m";
    // One more second gives a walker that missed its stop time to give itself away: it would go
    // about 1.4 m further, beyond the half metre allowed below.
    Run(1.f);

    EXPECT_FALSE(brain.IsMoving()) << "arrived, it stands";
    EXPECT_FALSE(npc.NPCAnimator->GetBool("Walk"));
    const engine::Vector3 at = PositionOf(npc);
    EXPECT_LT(FlatDistance(at, movePoint), brain.StoppingDistance + 0.5f) << "it did not walk on";
    EXPECT_NEAR(at.x, movePoint.x, content::CityLayout::StreetWidth / 2.f) << "it kept to the street";
    EXPECT_NEAR(at.y, 0.f, 0.3f) << "on the ground";
    EXPECT_TRUE(OnNavMesh(at));
}

// Times the wait from the moment the crate goes. The check at 0.7 s falls inside the one second
// pause and the check at 2.2 s falls after it.
TEST_F(QuietNpc, ACrateInFrontHoldsItUntilASecondAfterItIsGone) {
    HumanoidNPC& npc = WalkerWithMovePointAhead(10.f);
    engine::GameObject& crate = PlaceCrate(start + engine::Vector3{0.f, 0.f, 1.2f});
    SimpleHumanoidController& brain = *SimpleBrainOf(npc);

    Run(2.f);
    EXPECT_FALSE(brain.IsMoving()) << "the crate blocks its way";
    EXPECT_LT(FlatDistance(PositionOf(npc), start), 0.3f) << "it waits where it stood";

    // Switching the crate off takes it out of the way at once, so the pause is counted from a
    // known moment.
    crate.SetActive(false);
    Run(0.7f);
    EXPECT_FALSE(brain.IsMoving()) << "still waiting within the second after the way cleared";
    const engine::Vector3 waited = PositionOf(npc);
    Run(1.5f);
    EXPECT_TRUE(brain.IsMoving()) << "a second after, it walks on";
    Run(1.5f);
    // Some 3.7 s have passed since the way cleared, about 2.7 of them walking. That is nearly 4 m,
    // so half a metre is an easy mark that standing still can't reach.
    EXPECT_GT(FlatDistance(PositionOf(npc), waited), 0.5f);
}

// Shared by the fighting tests: ways to hit an NPC, to befriend the two factions and to look into
// a combat brain's list of targets.
class NpcFight : public NpcInCity {
  protected:
    /// The hero shoots the Glock from the fire control until `npc` is hit.
    bool ShootAt(HumanoidNPC& npc) {
        if (!TakeInHand(WeaponNameList::Glock)) return false;
        HumanoidStatusNPC& status = StatusOf(npc);
        // A hit is recognised by health below the maximum, so the NPC must be unhurt when this is
        // called. It gives false if 3 s pass without one, or if the gun couldn't be taken in hand,
        // and the callers assert on that.
        return FireUntil([&] { return status.Health.Current < status.Health.Max; }, 3.f);
    }
    /// The gang keeps the citizens of its streets: the two sides are friends in the scene's
    /// table of NPC relations.
    static void GuardCitizens() {
        // Adds to the table that the alarm consults, so the tests that need the friendship call
        // this before the alarm is raised.
        Game::Character::FactionsManager::Instance().NpcRelationsList.push_back(
            {Game::Character::Faction::Gang, Game::Character::Faction::Civilian,
             Game::Character::Relations::Friendly});
    }
    /// The hero sees `npc` within the alarm's range (only NPCs he sees hear an area alarm).
    static bool InSight(const HumanoidNPC& npc) {
        // Uses the alarm's own range. Tests check it before the shot, so that a thug who doesn't
        // react can't be blamed on a blocked view.
        return Game::GlobalComponent::PlayerManager::Instance().OnPlayerSignline(
            StatusOf(npc), Game::Enemy::BaseStatusNPC::AlarmShoutRange);
    }
    // Looks for the very same entity, not one of the same kind, and gives false for a brain
    // without targets.
    static bool Targets(const SmartHumanoidController& brain, const Game::Character::HitEntity* who) {
        for (const auto& target : brain.PersonalTargets())
            if (target.Get() == who) return true;
        return false;
    }
};

// A kind, the state it must be in two seconds after the hit, and the direction its distance from
// the hero must change.
struct TemperamentCase {
    std::string name;
    NpcKind kind;
    ActionState reaction;
    bool comesCloser;  ///< it closes in on the hero rather than running off
    friend void PrintTo(const TemperamentCase& c, std::ostream* os) { *os << c.name; }
};

class NpcTemperaments : public NpcFight, public ::testing::WithParamInterface<TemperamentCase> {};

// The shot is the only thing that provokes the NPC. The brain is checked right after the hit, for
// its target and its way back to quiet, and again 2 s later for what it has done about it.
TEST_P(NpcTemperaments, ShotByTheHeroItReactsByItsTemperament) {
    const TemperamentCase& c = GetParam();
    HumanoidNPC& npc = FaceAnNpc(c.kind, 8.f);
    ASSERT_TRUE(ShootAt(npc)) << "the shot never reached it";
    EXPECT_EQ(StatusOf(npc).LastHitOwner.Get(), player);

    // Fatal, since the combat brain dereferenced next exists only after the swap.
    ASSERT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart) << "the hit made it a fighter";
    SmartHumanoidController& brain = *SmartBrainOf(npc);
    EXPECT_TRUE(Targets(brain, player)) << "the hero is its personal target";
    EXPECT_TRUE(brain.ChangeOnDummy()) << "it will calm down later";
    // Taken after the hit and not assumed to be 8 m, as the NPC may have moved while the hero was
    // firing.
    const float before = FlatDistance(PositionOf(npc), Position());
    Run(2.f);
    EXPECT_EQ(brain.EnemyTarget(), player);
    EXPECT_EQ(brain.CurrentActionState(), c.reaction);
    const float after = FlatDistance(PositionOf(npc), Position());
    if (c.comesCloser)
        EXPECT_LT(after, before - 1.f) << "it goes for the hero";
    else
        EXPECT_GT(after, before + 2.f) << "it runs away";
}

INSTANTIATE_TEST_SUITE_P(
    City, NpcTemperaments,
    ::testing::Values(TemperamentCase{"ThugFightsBack", NpcKind::Thug, ActionState::Enemy, true},
                      TemperamentCase{"CitizenFlees", NpcKind::Citizen, ActionState::RunOut, false}),
    testing_support::ByName{});

// The citizen stands 8 m north of the hero. The near thug is about 10.8 m from him (4 across, 10
// along), inside the alarm's 20 m, and the far one is 35 m away. Only the citizen is hit, so a
// thug who joins must have heard the alarm.
TEST_F(NpcFight, TheAreaAlarmOfAShotCitizenCallsTheThugsGuardingHisStreetIntoTheFight) {
    GuardCitizens();
    HumanoidNPC& citizen = FaceAnNpc(NpcKind::Citizen, 8.f);
    HumanoidNPC& near = Spawn(NpcKind::Thug, kHeroAt + engine::Vector3{4.f, 0.f, 18.f});
    HumanoidNPC& far = Spawn(NpcKind::Thug, kHeroAt + engine::Vector3{0.f, 0.f, 8.f + 35.f});
    Run(0.3f);
    EXPECT_TRUE(InSight(near)) << "nothing but the open street lies between the hero and the thug";
    ASSERT_TRUE(ShootAt(citizen));
    Run(0.2f);

    ASSERT_EQ(near.CurrentControllerType(), NPCControllerType::Smart) << "the thug within 20 m joins";
    EXPECT_TRUE(Targets(*SmartBrainOf(near), player)) << "against the hero";
    // Full health rules out a stray bullet as the reason for joining.
    EXPECT_EQ(StatusOf(near).Health.Current, StatusOf(near).Health.Max) << "without being hit";
    EXPECT_EQ(far.CurrentControllerType(), far.QuietControllerType) << "one 35 m off heard nothing";
}

// The neighbour and the citizen stand mirrored, each about 7.2 m from the shot thug (4 across, 6
// along). Distance therefore can't explain why one stays quiet and the other runs; only faction
// and temperament can.
TEST_F(NpcFight, WithoutTiesToTheShotThugHisNeighbourStaysOutAndTheCitizenBesideHimFlees) {
    HumanoidNPC& thug = FaceAnNpc(NpcKind::Thug, 8.f);
    HumanoidNPC& rival = Spawn(NpcKind::Thug, kHeroAt + engine::Vector3{4.f, 0.f, 14.f});
    HumanoidNPC& citizen = Spawn(NpcKind::Citizen, kHeroAt + engine::Vector3{-4.f, 0.f, 14.f});
    Run(0.3f);
    EXPECT_TRUE(InSight(citizen)) << "nothing but the open street lies between the hero and the citizen";
    ASSERT_TRUE(ShootAt(thug));
    Run(0.6f);

    EXPECT_EQ(rival.CurrentControllerType(), rival.QuietControllerType)
        << "one gang member is no friend of another";
    ASSERT_EQ(citizen.CurrentControllerType(), NPCControllerType::Smart) << "a coward hears every alarm";
    EXPECT_TRUE(Targets(*SmartBrainOf(citizen), player));
    EXPECT_EQ(SmartBrainOf(citizen)->CurrentActionState(), ActionState::RunOut);
}

// Who raises the alarm, whether the two factions have been made friends first, and whether the
// thug should fight because of it.
struct DisturberCase {
    std::string name;
    NpcKind disturber;
    bool gangGuardsCitizens;
    bool fights;
    friend void PrintTo(const DisturberCase& c, std::ostream* os) { *os << c.name; }
};

class NpcDisturbed : public NpcFight, public ::testing::WithParamInterface<DisturberCase> {};

// Calls OnAlarm directly, without a shot, so range and line of sight play no part and the outcome
// depends only on how the thug's faction stands towards the other.
TEST_P(NpcDisturbed, AnAlarmByAFriendOfItsFactionLeavesItQuietAndByAnyoneElseStartsAFight) {
    const DisturberCase& c = GetParam();
    if (c.gangGuardsCitizens) GuardCitizens();
    HumanoidNPC& thug = FaceAnNpc(NpcKind::Thug, 8.f);
    HumanoidNPC& other = Spawn(c.disturber, kHeroAt + engine::Vector3{3.f, 0.f, 8.f});
    Run(0.2f);

    thug.OnAlarm(&StatusOf(other));

    ASSERT_EQ(thug.CurrentControllerType(), c.fights ? NPCControllerType::Smart : thug.QuietControllerType);
    // A thug who stayed quiet has no combat brain to look into, so the targets are checked only in
    // the cases that fight.
    if (c.fights) {
        EXPECT_TRUE(Targets(*SmartBrainOf(thug), &StatusOf(other)));
    }
}

// The first two cases differ only in the added friendship, which shows that the table decides. The
// third shows that belonging to the same faction doesn't by itself make two NPCs friends.
INSTANTIATE_TEST_SUITE_P(
    City, NpcDisturbed,
    ::testing::Values(DisturberCase{"ByACitizenHisGangGuards", NpcKind::Citizen, true, false},
                      DisturberCase{"ByACitizenOfNoConcern", NpcKind::Citizen, false, true},
                      DisturberCase{"ByAnotherGangMember", NpcKind::Thug, false, true}),
    testing_support::ByName{});

// The alarm starts the fight without a shot, then the hero's death takes the target away. The thug
// has to stay on its combat brain through the wait and the search before it turns quiet.
TEST_F(NpcFight, OnceTheHeroIsGoneTheThugSearchesAndReturnsToItsQuietBrain) {
    HumanoidNPC& thug = FaceAnNpc(NpcKind::Thug, 8.f);
    thug.OnAlarm(player);
    ASSERT_EQ(thug.CurrentControllerType(), NPCControllerType::Smart);
    Run(1.f);
    ASSERT_EQ(SmartBrainOf(thug)->EnemyTarget(), player);

    player->Die();
    Run(1.f);
    ASSERT_EQ(thug.CurrentControllerType(), NPCControllerType::Smart);
    EXPECT_EQ(SmartBrainOf(thug)->EnemyTarget(), nullptr) << "a dead hero is no target";
    Run(5.f);  // the wait of 5 s since he was lost, and most of the 3 s search
    EXPECT_EQ(thug.CurrentControllerType(), NPCControllerType::Smart) << "still searching";
    // Six seconds have passed since the death, and the wait and the search together take about 8
    // s. Another 4 s puts the limit at 10 s, so calming too early fails above and too late fails
    // here.
    const bool calmed =
        RunUntil([&] { return thug.CurrentControllerType() == thug.QuietControllerType; }, 4.f);
    ASSERT_TRUE(calmed) << "it never turned quiet";
    EXPECT_TRUE(SimpleBrainOf(thug)->IsInited);
}

// Ammunition and the hero's health are noted before the fight and compared once he is hit, which
// ties the wound to this gunman's pistol.
TEST_F(NpcFight, AGunmanShootsTheHeroWithItsPistolThroughItsShootingAnimation) {
    HumanoidNPC& gunman = FaceAnNpc(NpcKind::Gunman, 10.f);
    gunman.OnAlarm(player);
    ASSERT_EQ(gunman.CurrentControllerType(), NPCControllerType::Smart);
    auto& weapons = *SmartBrainOf(gunman)->WeaponController;
    // Gives null for a weapon that isn't ranged, so the check that follows also shows which kind
    // he chose to hold.
    auto* pistol = dynamic_cast<Game::Weapons::RangedWeapon*>(weapons.CurrentWeapon());
    ASSERT_NE(pistol, nullptr) << "at 10 m it holds its ranged weapon";
    const int loaded = pistol->AmmoInCartridgeCount();
    const float health = Health();

    // Remembers whether the flag was up at any moment, because it may already be down again when
    // the hero's health drops. It is updated before the health is read, so the final check counts
    // too.
    bool shootState = false;
    const bool hit = RunUntil(
        [&] {
            shootState = shootState || gunman.NPCAnimator->GetBool("RangedWeaponShoot");
            return Health() < health;
        },
        6.f);
    ASSERT_TRUE(hit) << "the hero was never hit";
    EXPECT_TRUE(shootState) << "the shot came from the shooting state";
    EXPECT_EQ(player->LastHitOwner.Get(), &StatusOf(gunman)) << "the gunman is credited";
    EXPECT_EQ(player->LastDamageType, DamageType::Bullet);
    EXPECT_LT(pistol->AmmoInCartridgeCount(), loaded) << "a bullet was spent";
}

}  // namespace
}  // namespace content_test
