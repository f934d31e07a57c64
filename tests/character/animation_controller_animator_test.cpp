// The animator side of the hero's driver: the parameters it writes, melee and smash requests,
// the vehicle get-in and get-out animations and the animation events, on a real animator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimationControllerRig.h"
#include "character/StatsManager.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "player/TargetManager.h"
#include "support/TestWorld.h"
#include "vehicles/DrivableVehicle.h"

namespace locomotion_test {
namespace {

using Game::GlobalComponent::TargetManager;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::VehicleType;
using Game::Weapons::MeleeAttackState;
using Game::Weapons::MeleeWeaponType;

// This is the same layer as the rig's floor, so the floor too lies on the shooting layers set
// below. Layer 11 is in neither bit of that mask, which makes it the layer for an object the
// shooting mask must not see.
constexpr int kTargetLayer = 0;
constexpr int kHiddenLayer = 11;
/// A value the driver never writes, put in before a step to see whether the step wrote.
constexpr float kUntouchedSpeed = 7.f;

// The mask takes in the hero's own layer 8 as well as layer 0, so a check against it can also meet
// the hero's own collider. The smash test relies on this to show that the hero does not block
// himself.
TargetManager& AddTargets(testing_support::TestWorld& world) {
    auto& targets = world.CreateObject("TargetManager").AddComponent<TargetManager>();
    targets.ShootingLayerMask = (1 << kTargetLayer) | (1 << kBodyLayer);
    return targets;
}

// ---- Melee and smash ----

struct MeleeCase {
    // It becomes the suffix of the test's name, which gtest requires to be made of letters, digits
    // or underscores and to be unique within the suite.
    const char* name;
    MeleeAttackState state;
    MeleeWeaponType weapon;
};

class AnimationControllerMeleeTest : public ::testing::TestWithParam<MeleeCase> {};

// Idle is among the cases on purpose: it has to raise DoMelee like any punch, so None is the one
// value here that means no request.
TEST_P(AnimationControllerMeleeTest, EveryMeleeStateButNoneIsARequestClearedAtTheNextNone) {
    const MeleeCase& c = GetParam();
    testing_support::TestWorld world;
    TargetManager& targets = AddTargets(world);
    HeroRig rig(world);
    // The pilot passes Move a pointer to this record at each physics step, so a change made here
    // reaches the driver at the next Step and stays in force until it is changed again.
    rig.pilot->attack.MeleeAttackState = c.state;
    rig.pilot->attack.MeleeWeaponType = c.weapon;
    rig.Step();
    EXPECT_TRUE(rig.animator->GetBool("DoMelee"));
    EXPECT_EQ(rig.animator->GetInteger("Melee"), int(c.state));
    EXPECT_EQ(rig.animator->GetInteger("MeleeWeaponType"), int(c.weapon));
    // The rig has no SmashPrefab, which keeps the request a melee even though nothing stands in
    // front of the hero.
    EXPECT_FALSE(rig.animator->GetBool("DoSmash"));
    EXPECT_TRUE(targets.HideCrosshair);

    rig.pilot->attack.MeleeAttackState = MeleeAttackState::None;
    rig.Step();
    EXPECT_FALSE(rig.animator->GetBool("DoMelee"));
    EXPECT_TRUE(targets.HideCrosshair) << "the step that clears the melee leaves the crosshair";
    // Clearing takes two steps with None. The first drops DoMelee while the crosshair stays
    // hidden, and the second, with no melee left to clear, brings it back.
    rig.Step();
    EXPECT_FALSE(targets.HideCrosshair);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationControllerMeleeTest,
    ::testing::Values(MeleeCase{"Idle", MeleeAttackState::Idle, MeleeWeaponType::Hand},
                      MeleeCase{"FirstPunch", MeleeAttackState::PunchLeft1, MeleeWeaponType::Hand},
                      MeleeCase{"KnifeStab", MeleeAttackState::StabRight2, MeleeWeaponType::Knife}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationControllerStatsTest, ThePlayersStatsSetTheMeleeAndFlightSpeeds) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    // Builds a stat table with the same value at every index from 0 to MaxLevel, so the expected
    // results do not depend on the level the player has reached in that stat.
    auto table = [](const char* name, StatsList stat, float value) {
        Game::Character::StatsMas mas;
        mas.name = name;
        mas.stat = stat;
        mas.values.assign(Game::Character::StatsMas::MaxLevel + 1, value);
        return mas;
    };
    rig.player->stats.upgradeValues = {
        table("MeleeWeaponAttackSpeed", StatsList::MeleeWeaponAttackSpeed, 1.25f),
        table("SuperFlySpeedMult", StatsList::SuperFlySpeedMult, 2.f)};
    // The rig's constructor has already run Initialization, before these tables existed, so the
    // driver has to be told to read the stats again.
    rig.driver->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(rig.driver->meleeWeaponAttackSpeedMultipler, 1.25f);
    EXPECT_FLOAT_EQ(rig.driver->SuperFlySpeed, 20.f);
    EXPECT_FLOAT_EQ(rig.driver->SuperFlyStrafeSpeed, 10.f);
    EXPECT_FLOAT_EQ(rig.driver->SuperFlyBackwardsSpeed, 10.f);
    EXPECT_FLOAT_EQ(rig.driver->SuperFlySprintSpeed, 60.f);

    // UpdatePlayerStats is checked above through the driver's own fields. The animator's parameter
    // is checked only after a step with a melee request, because the step is what carries the
    // multiplier over to it.
    rig.pilot->attack.MeleeAttackState = MeleeAttackState::PunchLeft2;
    rig.Step();
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("MeleeWeaponAttackSpeed"), 1.25f);
}

struct SmashCase {
    const char* name;
    /// Tag, distance ahead (0: nothing ahead) and layer of what stands in front.
    const char* tag;
    float ahead;
    int layer;
    bool smash;
};

class AnimationControllerSmashTest : public ::testing::TestWithParam<SmashCase> {};

TEST_P(AnimationControllerSmashTest, AMeleeBecomesASmashUnlessARobotOrPlayerStandsClose) {
    const SmashCase& c = GetParam();
    testing_support::TestWorld world;
    TargetManager& targets = AddTargets(world);
    // A distance of 0 creates no object at all, so the tag and layer of that case are unused.
    // Otherwise the box stands on the floor, 2 m high, straight ahead of the unrotated hero. It is
    // 0.2 m thick, so its near face is 0.1 m closer than the given distance: 3.4 m for 3.5 and 4.4
    // m for 4.5.
    if (c.ahead > 0.f) {
        engine::GameObject& target = world.CreateObject("Target");
        target.SetTag(c.tag);
        target.SetLayer(c.layer);
        target.transform().SetPosition({0.f, 1.f, c.ahead});
        target.AddComponent<engine::BoxCollider>().SetSize({1.f, 2.f, 0.2f});
    }
    HeroRig rig(world, {.player = true});
    // Layer 8 is in the shooting mask and a "Player" tag ahead forbids the smash. If the hero's
    // own capsule were counted, the NothingAhead case would stay a melee and fail.
    rig.root->SetTag("Player");  // the hero's own collider must not count
    rig.driver->SmashPrefab = &world.CreateObject("SmashTemplate");
    rig.Settle(2);
    rig.pilot->attack.MeleeAttackState = MeleeAttackState::PunchRight1;
    rig.Step();
    // The two flags exclude each other: a smash takes the place of the melee request and is not
    // added to it.
    EXPECT_EQ(rig.animator->GetBool("DoSmash"), c.smash);
    EXPECT_EQ(rig.animator->GetBool("DoMelee"), !c.smash);
    EXPECT_EQ(rig.driver->useIKLook, !c.smash) << "no look while smashing";
    EXPECT_TRUE(targets.HideCrosshair);

    // A single step with None ends the smash and gives the look back, so useIKLook follows the
    // current request and does not stay off.
    rig.pilot->attack.MeleeAttackState = MeleeAttackState::None;
    rig.Step();
    EXPECT_FALSE(rig.animator->GetBool("DoSmash"));
    EXPECT_TRUE(rig.driver->useIKLook);
}

// The cases change one condition at a time. An untagged box at 2 m does not prevent the smash, so
// the tag decides and not the mere presence of a collider. The robots at 3.5 and 4.5 m bracket the
// reach, and the robot on layer 11 shows that the shooting mask filters what is found.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerSmashTest,
                         ::testing::Values(SmashCase{"NothingAhead", "", 0.f, kTargetLayer, true},
                                           SmashCase{"UntaggedAhead", "Untagged", 2.f, kTargetLayer, true},
                                           SmashCase{"PlayerAhead", "Player", 2.f, kTargetLayer, false},
                                           SmashCase{"RobotAhead", "Robot", 3.5f, kTargetLayer, false},
                                           SmashCase{"RobotBeyondFour", "Robot", 4.5f, kTargetLayer, true},
                                           SmashCase{"RobotOffTheShootingLayers", "Robot", 2.f, kHiddenLayer,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share this name with the fixture above, because gtest registers the
// parameterised suite under the prefixed name "Cases/AnimationControllerSmashTest". With a
// template and nothing ahead, the same punch is a smash in the NothingAhead case.
TEST(AnimationControllerSmashTest, WithoutASmashTemplateAMeleeStaysAMelee) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.pilot->attack.MeleeAttackState = MeleeAttackState::PunchRight1;
    rig.Step();
    EXPECT_TRUE(rig.animator->GetBool("DoMelee"));
    EXPECT_FALSE(rig.animator->GetBool("DoSmash"));
}

// ---- Look ----

struct LookCase {
    const char* name;
    bool withAttack;
    bool smash;
    bool target;
    /// Where the head ends up looking: 1 at the look point, -1 at the look target, 0 ahead.
    int looksAt;
};

class AnimationControllerLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(AnimationControllerLookTest, TheHeadTurnsToTheLookPointOrTheLookTarget) {
    const LookCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world, {.bones = true});
    // The head bone sits at 1.0 + 0.6 = 1.6 m, so both points are level with it and the turn is
    // purely sideways, about 56 degrees to either side. The two points mirror each other, so the
    // wrong choice cannot pass for the right one.
    const Vector3 lookPoint{3.f, 1.6f, 2.f};  // ahead and to the right, within the idle turn angle
    const Vector3 targetPoint{-3.f, 1.6f, 2.f};
    // When false, the pilot hands Move a null AttackState, and the head is then expected to stay
    // facing ahead even though lookPos is set.
    rig.pilot->withAttack = c.withAttack;
    rig.pilot->input.lookPos = lookPoint;
    // A look is ruled out only by a smash, so this case needs both the template and a melee state.
    // With either one missing the request would not become a smash.
    if (c.smash) {
        rig.driver->SmashPrefab = &world.CreateObject("SmashTemplate");
        rig.pilot->attack.MeleeAttackState = MeleeAttackState::PunchLeft1;
    }
    // lookPos stays set in this case too, so the test also shows that a look target takes
    // precedence over the look point.
    if (c.target) {
        engine::GameObject& target = world.CreateObject("LookTarget");
        target.transform().SetPosition(targetPoint);
        rig.driver->lookTarget = &target.transform();
    }
    rig.Step(2);
    const Vector3 forward = rig.head->forward();
    // The direction is measured from where the head is after the steps, so a small shift of the
    // body does not disturb the comparison. The limit of 0.999 allows about 2.6 degrees, while
    // looking straight ahead would give only about 0.55 against either point.
    const Vector3 wanted =
        c.looksAt == 0 ? Vector3{0.f, 0.f, 1.f}
                       : glm::normalize((c.looksAt > 0 ? lookPoint : targetPoint) - rig.head->position());
    EXPECT_GT(glm::dot(forward, wanted), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerLookTest,
                         ::testing::Values(LookCase{"AtTheLookPoint", true, false, false, 1},
                                           LookCase{"AtTheLookTarget", true, false, true, -1},
                                           LookCase{"NotWithoutAnAttackRecord", false, false, false, 0},
                                           LookCase{"NotWhileSmashing", true, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Triggers, air and ground parameters ----

struct TriggerCase {
    const char* name;
    bool reset;
    bool die;
    bool resetSet;
    bool dieSet;
};

class AnimationControllerTriggerTest : public ::testing::TestWithParam<TriggerCase> {};

// With both flags set in one step, the reset acts first, setting Reset and clearing Die. The die
// then sets Die and clears Reset, which leaves false and true.
TEST_P(AnimationControllerTriggerTest, DieAndResetClearEachOtherAndDieComesLast) {
    const TriggerCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world);
    // Both triggers are raised beforehand so that a clear becomes visible. The Neither case
    // depends on this as well: both must survive a step that asks for nothing.
    rig.animator->SetTrigger("Reset");
    rig.animator->SetTrigger("Die");
    rig.pilot->input.reset = c.reset;
    rig.pilot->input.die = c.die;
    rig.Step();
    EXPECT_EQ(rig.animator->GetBool("Reset"), c.resetSet);
    EXPECT_EQ(rig.animator->GetBool("Die"), c.dieSet);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerTriggerTest,
                         ::testing::Values(TriggerCase{"Reset", true, false, true, false},
                                           TriggerCase{"Die", false, true, false, true},
                                           TriggerCase{"ResetAndDieInOneStep", true, true, false, true},
                                           TriggerCase{"Neither", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AirCase {
    const char* name;
    float height;
    bool swimming;
    bool jumpLegWritten;
    bool jumpWritten;
};

class AnimationControllerAirParameterTest : public ::testing::TestWithParam<AirCase> {};

TEST_P(AnimationControllerAirParameterTest, JumpLegIsWrittenOnTheGroundAndJumpInTheAir) {
    const AirCase& c = GetParam();
    constexpr float kUntouched = 99.f;
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true, .height = c.height});
    rig.player->IsSwiming = c.swimming;
    rig.pilot->input.camMove = {0.f, 0.f, 1.f};
    rig.pilot->input.lookPos = {0.f, 0.f, 100.f};
    // This runs inside the pilot's physics step, directly before each Move. Whatever differs from
    // 99 after the last step was therefore written by that step and is not left over from an
    // earlier one.
    rig.pilot->before = [&] {
        rig.animator->SetFloat("JumpLeg", kUntouched);
        rig.animator->SetFloat("Jump", kUntouched);
    };
    rig.Step(3);
    const float jumpLeg = rig.animator->GetFloat("JumpLeg");
    const float jump = rig.animator->GetFloat("Jump");
    if (c.jumpLegWritten) {
        // Only the size is compared, since the sign of JumpLeg may differ from that of the forward
        // amount.
        EXPECT_FLOAT_EQ(std::fabs(jumpLeg), std::fabs(rig.driver->GetForwardAmount()));
    } else {
        EXPECT_FLOAT_EQ(jumpLeg, kUntouched);
    }
    if (c.jumpWritten) {
        // The pilot records afterMove as soon as Move returns, so Jump must be the vertical
        // velocity that Move left on the body. Three steps are 0.06 s, far too short to land from
        // 5 m, so the hero is still falling and the value is negative.
        EXPECT_FLOAT_EQ(jump, rig.pilot->afterMove.y);
        EXPECT_LT(jump, 0.f);
    } else {
        EXPECT_FLOAT_EQ(jump, kUntouched);
    }
}

// The swimmer hangs at the same 5 m as the airborne case, yet neither parameter is written:
// swimming switches off the air value without counting as ground.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerAirParameterTest,
                         ::testing::Values(AirCase{"OnTheGround", 0.f, false, true, false},
                                           AirCase{"InTheAir", 5.f, false, false, true},
                                           AirCase{"SwimmingAboveTheGround", 5.f, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaterCase {
    const char* name;
    bool transformer;
    bool drowning;
    bool onWater;
    float groundedSpeed;
};

class AnimationControllerWaterTest : public ::testing::TestWithParam<WaterCase> {};

// All cases swim, and only the pair of transformer and drowning takes IsOnWater away. The speed
// multiplier is written for transformers alone, 1 afloat and 0.5 drowning. For the others the
// marker value 7 must still be there after the step, drowning or not.
TEST_P(AnimationControllerWaterTest, ADrowningTransformerIsNotOnWater) {
    const WaterCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    rig.player->IsSwiming = true;
    rig.player->IsTransformer = c.transformer;
    rig.player->IsDrowning = c.drowning;
    rig.pilot->before = [&] { rig.animator->SetFloat("GroundedSpeedMultiplier", kUntouchedSpeed); };
    rig.Step();
    EXPECT_EQ(rig.animator->GetBool("IsOnWater"), c.onWater);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("GroundedSpeedMultiplier"), c.groundedSpeed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerWaterTest,
                         ::testing::Values(WaterCase{"Swimmer", false, false, true, kUntouchedSpeed},
                                           WaterCase{"TransformerAfloat", true, false, true, 1.f},
                                           WaterCase{"DrowningTransformer", true, true, false, 0.5f},
                                           WaterCase{"DrowningSwimmer", false, true, true, kUntouchedSpeed}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Vehicles ----

class Tank : public DrivableVehicle {
  public:
    // A plain DrivableVehicle reports Car, so a type of its own is needed to tell whether the
    // driver asks the vehicle or uses a fixed value.
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
};

struct GetOutCase {
    const char* name;
    bool seated;
    /// Seconds after which the get-out counts as finished.
    float duration;
};

class AnimationControllerGetOutTest : public ::testing::TestWithParam<GetOutCase> {};

TEST_P(AnimationControllerGetOutTest, AGetOutEndsMostOfTheWayThroughTheClipPlayingAtItsStart) {
    const GetOutCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    rig.Settle(2);
    if (c.seated) {
        // The transition into InVehicle has no duration, so one step is enough to be seated. The
        // assertion after it guards the case: if the walk were still playing, the wrong clip would
        // be timed.
        rig.driver->SetGetInTrigger(world.CreateObject("Car").AddComponent<DrivableVehicle>());
        rig.Step();
        ASSERT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("InVehicle"));
    }
    // The second argument picks the direction: false raises GetOut here, true raises GetIn in the
    // test further down. The parameters are checked before any step, so they must be written
    // within the call itself.
    rig.driver->GetInOutVehicle(VehicleType::Motorbike, false, true, true, false, false);
    EXPECT_TRUE(rig.driver->IsGettingInOrOut());
    EXPECT_TRUE(rig.animator->GetBool("GetOut"));
    EXPECT_EQ(rig.animator->GetInteger("VehicleType"), int(VehicleType::Motorbike));
    EXPECT_TRUE(rig.animator->GetBool("CharacterLeftFromVehicle"));
    EXPECT_TRUE(rig.animator->GetBool("ForceGet"));
    EXPECT_FALSE(rig.animator->GetBool("JumpOut"));

    // The loop gives up after 2 s, so a get-out that never finishes fails the comparison below and
    // does not hang the test. The end is noticed only after a whole step, hence the tolerance of
    // one step: for 0.7 s, 35 steps, anything from 0.679 to 0.721 s passes.
    const float start = engine::Time::GameTime();
    while (rig.driver->IsGettingInOrOut() && engine::Time::GameTime() < start + 2.f) rig.Step();
    EXPECT_NEAR(engine::Time::GameTime() - start, c.duration, kStep + 1e-3f);
}

// The first duration is 0.7 of a one-second clip, the one playing when the get-out is requested.
// InVehicle has no clip to take a length from, so there the get-out ends at about the next step.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerGetOutTest,
                         ::testing::Values(GetOutCase{"WhileAClipPlays", false, 1.f * 0.7f},
                                           GetOutCase{"WhileNoClipPlays", true, kStep}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is stepped here, so GetIn is read before the animator can act on it by moving from
// Grounded to InVehicle. Getting in must leave no pending ExitAnimEnd, which would otherwise run
// later on a seated hero.
TEST(AnimationControllerGetInTest, AGetInNeverSchedulesTheEndOfAGetOut) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    rig.driver->GetInOutVehicle(VehicleType::Tank, true, true, false, false, false);
    EXPECT_TRUE(rig.animator->GetBool("GetIn"));
    EXPECT_TRUE(rig.animator->GetBool("ForceGet"));
    EXPECT_EQ(rig.animator->GetInteger("VehicleType"), int(VehicleType::Tank));
    EXPECT_FALSE(rig.driver->IsGettingInOrOut());
    EXPECT_FALSE(rig.driver->IsInvoking("ExitAnimEnd"));
}

TEST(AnimationControllerGetInTest, AJumpOutInTheAirTakesTheBodyOffTheGround) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    // The hero has to be standing first, or the OnGround check after the jump would pass without
    // the call having done anything.
    rig.Settle(2);
    ASSERT_TRUE(rig.animator->GetBool("OnGround"));
    // The third argument asks for a forced exit, which sets ForceGet in the get-out test above,
    // but here the jump overrides it. OnGround drops during the call, without waiting for the next
    // step.
    rig.driver->GetInOutVehicle(VehicleType::Car, false, true, false, true, true);
    EXPECT_FALSE(rig.animator->GetBool("OnGround"));
    EXPECT_TRUE(rig.animator->GetBool("JumpOut"));
    EXPECT_FALSE(rig.animator->GetBool("ForceGet")) << "a jump out is never forced";
}

TEST(AnimationControllerGetInTest, TheGetInTriggerCarriesTheVehiclesOwnType) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.driver->SetGetInTrigger(world.CreateObject("Tank").AddComponent<Tank>());
    EXPECT_TRUE(rig.animator->GetBool("GetIn"));
    EXPECT_EQ(rig.animator->GetInteger("VehicleType"), int(VehicleType::Tank));
    // The second call on the same driver must replace the Tank value, so the type is taken from
    // the vehicle at each call.
    rig.driver->SetGetInTrigger(world.CreateObject("Car").AddComponent<DrivableVehicle>());
    EXPECT_EQ(rig.animator->GetInteger("VehicleType"), int(VehicleType::Car));
}

struct ExitCase {
    const char* name;
    bool transformer;
    bool unparented;
};

class AnimationControllerExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(AnimationControllerExitTest, AnExitAnimationSwitchesThePlayerOffAndBackOn) {
    const ExitCase& c = GetParam();
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    rig.player->IsTransformer = c.transformer;
    rig.player->collider = rig.root->GetComponent<engine::Collider>();
    // The hero needs a parent to begin with, so that both outcomes show at the end: a human is
    // detached from the seat, a transformer stays attached.
    engine::GameObject& seat = world.CreateObject("Seat");
    rig.root->transform().SetParent(&seat.transform());

    // The rig creates the player disabled, so it has to be switched on before the test can see
    // ExitAnimStart switch it off.
    rig.player->SetEnabled(true);
    EXPECT_TRUE(rig.driver->CallByName("ExitAnimStart")) << "reachable by the animation's events";
    EXPECT_FALSE(rig.player->enabled());
    EXPECT_TRUE(rig.driver->IsGettingInOrOut());
    // The collider and the player are set by hand to the opposite of what comes next. A repeated
    // start that did its work again would disable the player, and an end that skipped the collider
    // would leave it off.
    rig.player->collider->SetEnabled(false);
    rig.player->SetEnabled(true);
    rig.driver->ExitAnimStart();
    EXPECT_TRUE(rig.player->enabled()) << "a second start while under way changes nothing";

    rig.player->SetEnabled(false);
    EXPECT_TRUE(rig.driver->CallByName("ExitAnimEnd"));
    EXPECT_TRUE(rig.player->enabled());
    EXPECT_TRUE(rig.player->collider->enabled());
    EXPECT_FALSE(rig.driver->IsGettingInOrOut());
    EXPECT_EQ(rig.root->transform().parent() == nullptr, c.unparented);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationControllerExitTest,
                         ::testing::Values(ExitCase{"Human", false, true},
                                           ExitCase{"Transformer", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start raises the getting-out state even without a player, but the end lowers it only when
// there is one to hand control back to. Code that waits on IsGettingInOrOut therefore depends on a
// player being present.
TEST(AnimationControllerExitTest, WithoutAPlayerTheExitNeverEnds) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    rig.driver->ExitAnimStart();
    rig.driver->ExitAnimEnd();
    EXPECT_TRUE(rig.driver->IsGettingInOrOut());
}

TEST(AnimationControllerExitTest, WhileGettingOutTheRootMotionIsLeftAlone) {
    testing_support::TestWorld world;
    HeroRig rig(world, {.player = true});
    rig.Settle();
    rig.pilot->input.camMove = {0.f, 0.f, 1.f};
    rig.pilot->input.sprint = true;
    rig.Step(10);
    // This proves that the walk really drives the body in normal play. Without it, the low speed
    // expected at the end could just mean that the hero never got going.
    ASSERT_GT(rig.body->velocity().z, 1.f);
    rig.driver->ExitAnimStart();
    // With the pilot idle, Move is no longer called, so after the velocity is zeroed only the
    // animator's root motion could push the body forward again.
    rig.pilot->flying = false;
    rig.pilot->before = nullptr;
    rig.body->SetVelocity({0.f, 0.f, 0.f});
    rig.Step();
    EXPECT_LT(std::fabs(rig.body->velocity().z), 0.5f) << "the root motion does not drive the body";
}

// ---- Animation events ----

struct SmashMarker : engine::Component {};

TEST(AnimationControllerEventTest, TheAnimationDataReachesTheDriversEventsByName) {
    testing_support::TestWorld world;
    auto& pool = content::BuildPools(world);
    (void)pool;
    HeroRig rig(world, {.player = true});
    // The marker makes the spawned copy easy to find by type. Expecting exactly one below also
    // means that the template itself is not among the results.
    rig.driver->SmashPrefab =
        &world.CreateTemplate("Smash", [](engine::GameObject& root) { root.AddComponent<SmashMarker>(); });
    rig.Settle(2);

    // "InVehicle" raises StartTweak a tenth of the way in.
    rig.driver->SetGetInTrigger(world.CreateObject("Car").AddComponent<DrivableVehicle>());
    rig.Step(10);
    EXPECT_TRUE(rig.driver->tweakStart);

    // The climb events work as a pair: the start takes away gravity and the capsule, and the end
    // has to restore both, or the hero would stay weightless and without collision.
    EXPECT_TRUE(rig.driver->CallByName("ClimbStart"));
    EXPECT_FALSE(rig.body->useGravity());
    EXPECT_FALSE(rig.root->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(rig.driver->CallByName("ClimbEnd"));
    EXPECT_TRUE(rig.body->useGravity());
    EXPECT_TRUE(rig.root->GetComponent<engine::CapsuleCollider>()->enabled());

    EXPECT_TRUE(rig.driver->CallByName("Smash"));
    std::vector<SmashMarker*> smashes = world.FindObjectsOfType<SmashMarker>();
    ASSERT_EQ(smashes.size(), 1u);
    // Only the z part of the offset counts, applied along the hero's facing from the root's
    // position. No step runs between the event and this line, so the hero is still where he was
    // when the smash appeared.
    const Vector3 expected = rig.Position() + rig.root->transform().forward() * rig.driver->SmashOffset.z;
    EXPECT_NEAR(glm::length(smashes[0]->transform().position() - expected), 0.f, 1e-4f);
}

TEST(AnimationControllerEventTest, TheCallbacksEndWithTheDriver) {
    testing_support::TestWorld world;
    HeroRig rig(world);
    // The driver subscribed once to each callback during the rig's construction. These counts are
    // the baseline for the two checks that follow.
    ASSERT_EQ(rig.animator->animatorMove.Count(), 1u);
    ASSERT_EQ(rig.animator->animatorIK.Count(), 1u);
    rig.driver->SetAnimator(rig.animator);  // the same animator again: no second subscription
    EXPECT_EQ(rig.animator->animatorMove.Count(), 1u);
    // Only the driver component goes, while the body and its animator live on. A callback left
    // behind would still be called by that animator, so both counts must reach zero.
    engine::Destroy(*rig.driver);
    // The pilot skips its step when it has no driver, so the two steps that follow run the
    // animator without calling Move on the destroyed component.
    rig.pilot->driver = nullptr;
    rig.Step(2);
    EXPECT_EQ(rig.animator->animatorMove.Count(), 0u);
    EXPECT_EQ(rig.animator->animatorIK.Count(), 0u);
}

}  // namespace
}  // namespace locomotion_test
