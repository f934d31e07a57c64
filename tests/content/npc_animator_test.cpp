// The townspeople's animation data and voices on their own: the quiet and the combat controllers
// played by a bare humanoid model, the quiet walk carrying a body, and the synthesised phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/character/HumanoidModel.h"
#include "content/npc/NpcAnimator.h"
#include "content/npc/NpcVoices.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "npc/NPCMeleeHitAssistant.h"
#include "npc/NPCShootingAssistant.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace content_test {
namespace {

using engine::AnimatorParameterType;
using Type = AnimatorParameterType;
using content::NpcStates;
using Game::Enemy::PhraseType;
using Game::Weapons::MeleeAttackState;
using Game::Weapons::MeleeWeaponType;
using Game::Weapons::RangedWeaponType;

/// A humanoid model playing one of the NPC controllers, with no body and no physics.
struct AnimatedNpc {
    // The initialiser list names only animator, but world, model and metarig are set first by
    // their own initialisers, in declaration order. The humanoid skeleton therefore already hangs
    // under the model when the Animator is added; moving animator above metarig would reverse
    // that.
    explicit AnimatedNpc(engine::ControllerPtr controller)
        : animator(model.AddComponent<engine::Animator>(std::move(controller))) {}
    // Declared before the references below because they are created from it, and destroyed after
    // them.
    testing_support::TestWorld world;
    engine::GameObject& model = world.CreateObject("Model");
    engine::GameObject& metarig = content::BuildHumanoidModel(model);
    engine::Animator& animator;

    void Run(float seconds) { world.RunFor(seconds); }
    bool In(const char* state, int layer = 0) const {
        return animator.GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    /// Ground speed of the last update's root motion, metres a second ahead.
    float SpeedAhead() const { return animator.deltaPosition().z / 0.02f; }
};

// One entry of the contract table: a parameter's name and the type it must be declared with.
struct Parameter {
    const char* name;
    Type type;
};

// What the fighting brains' animation controller writes and reads.
constexpr Parameter kCombatContract[] = {
    {"Forward", Type::Float},
    {"Turn", Type::Float},
    {"OnGround", Type::Bool},
    {"Strafe", Type::Bool},
    {"StrafeDir", Type::Float},
    {"IsMoving", Type::Bool},
    {"DoMelee", Type::Bool},
    {"Melee", Type::Int},
    {"MeleeWeaponType", Type::Int},
    {"DoSmash", Type::Bool},
    {"RangedWeaponType", Type::Int},
    {"RangedWeaponShoot", Type::Bool},
    {"RangedWeaponRecharge", Type::Bool},
    {"ForceGet", Type::Bool},
    {"StartInCar", Type::Trigger},
    {"DeadInCar", Type::Bool},
    {"VehicleType", Type::Int},
    {"ShootSpeed", Type::Float},
};

// Counts the controller's parameters under each contract name, then compares the totals. A missing
// name gives 0, a doubled one gives 2, and a parameter outside the table makes the sizes differ,
// so a new parameter has to be added to the table as well.
TEST(NpcCombatControllerTest, CarriesEveryParameterOfTheFightingBrainOnceUnderItsNameAndType) {
    engine::ControllerPtr ctrl = content::NpcCombatController();
    for (const Parameter& p : kCombatContract) {
        int found = 0;
        for (const engine::AnimatorParameter& have : ctrl->parameters()) {
            if (have.name != p.name) continue;
            ++found;
            // Compared as ints so that a failure prints two plain numbers.
            EXPECT_EQ(int(have.type), int(p.type)) << p.name;
        }
        EXPECT_EQ(found, 1) << p.name;
    }
    EXPECT_EQ(ctrl->parameters().size(), std::size(kCombatContract));
    EXPECT_EQ(content::NpcCombatController(), content::NpcCombatController()) << "one shared controller";
}

// Sets no parameter at all, so what it reads are the defaults the controller declares, on the base
// layer (0) and on the arms layer (1).
TEST(NpcCombatControllerTest, AFreshBodyStandsOnTheGroundWithNoMoveAndNoGunInHand) {
    AnimatedNpc npc(content::NpcCombatController());
    npc.Run(0.2f);
    EXPECT_TRUE(npc.In(NpcStates::Locomotion));
    EXPECT_TRUE(npc.In(NpcStates::ArmsEmpty, 1));
    EXPECT_TRUE(npc.animator.GetBool("OnGround"));
    EXPECT_EQ(npc.animator.GetInteger("Melee"), int(MeleeAttackState::None));
    EXPECT_EQ(npc.animator.GetInteger("RangedWeaponType"), int(RangedWeaponType::None));
    // The default has to be 1, since this value multiplies the speed of the shooting clips: 0
    // would hold the arms on one frame.
    EXPECT_FLOAT_EQ(npc.animator.GetFloat("ShootSpeed"), 1.f);
    EXPECT_NEAR(npc.SpeedAhead(), 0.f, 1e-3f);
}

// Goes from standing to walking and back to standing. Speeds are read from the last update alone,
// so each Run must be long enough for the blend between the two states to be over.
TEST(NpcQuietControllerTest, WalksAheadByRootMotionWhileWalkIsSetAndStandsOtherwise) {
    AnimatedNpc npc(content::NpcQuietController());
    npc.Run(0.2f);
    EXPECT_TRUE(npc.In(NpcStates::Idle));
    EXPECT_NEAR(npc.SpeedAhead(), 0.f, 1e-3f);
    npc.animator.SetBool("Walk", true);
    npc.Run(0.5f);
    EXPECT_TRUE(npc.In(NpcStates::Walk));
    // The first check ties the clip's motion to the shared constant and the second ties it to a
    // fixed figure, so changing the constant and the clip together still fails here. At 1.4 m/s
    // one 0.02 s update moves 0.028 m.
    EXPECT_NEAR(npc.SpeedAhead(), content::NpcGait::QuietWalkSpeed, 0.02f);
    EXPECT_NEAR(npc.SpeedAhead(), 1.4f, 0.1f);
    // This is metres per update, not per second: 1e-4 m in 0.02 s allows a sideways drift of 5 mm
    // a second.
    EXPECT_NEAR(npc.animator.deltaPosition().x, 0.f, 1e-4f);
    npc.animator.SetBool("Walk", false);
    npc.Run(0.5f);
    EXPECT_TRUE(npc.In(NpcStates::Idle));
    EXPECT_NEAR(npc.SpeedAhead(), 0.f, 1e-3f);
}

// One point on the locomotion tree: the value given to Forward and the root motion speed it must
// produce.
struct Gait {
    const char* name;
    float forward;
    float speed;  // metres a second ahead
};

class NpcGaitTest : public ::testing::TestWithParam<Gait> {};

// Sets only Forward and leaves the other parameters at their defaults, so the measured speed comes
// from the blend tree alone.
TEST_P(NpcGaitTest, TheLocomotionTreeMovesTheBodyAtTheSpeedTheBrainAsksFor) {
    AnimatedNpc npc(content::NpcCombatController());
    npc.animator.SetFloat("Forward", GetParam().forward);
    npc.Run(0.5f);
    // Fatal, because the speed of some other state would say nothing about the tree.
    ASSERT_TRUE(npc.In(NpcStates::Locomotion));
    EXPECT_NEAR(npc.SpeedAhead(), GetParam().speed, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Gaits, NpcGaitTest,
                         ::testing::Values(Gait{"Stand", 0.f, 0.f}, Gait{"Walk", 0.5f, 1.4f},
                                           Gait{"Run", 1.f, 3.8f}, Gait{"Sprint", 2.5f, 6.f},
                                           Gait{"BetweenWalkAndRun", 0.75f, 2.6f}),
                         testing_support::ByName{});

// Visits the strafing and airborne states in turn and returns to Locomotion after each, so both
// ways in and both ways out are covered. A step that failed to come back would also spoil the ones
// after it.
TEST(NpcCombatControllerTest, StrafesWhileAimingAndFallsOffTheGround) {
    AnimatedNpc npc(content::NpcCombatController());
    npc.Run(0.1f);
    npc.animator.SetBool("Strafe", true);
    npc.animator.SetFloat("StrafeDir", 1.f);
    npc.Run(0.5f);
    EXPECT_TRUE(npc.In(NpcStates::Strafing));
    // Root motion is in the model's own axes, x being sideways. More than 2 m/s means over 0.04 m
    // in one update.
    EXPECT_GT(npc.animator.deltaPosition().x / 0.02f, 2.f) << "a side step to the right";
    npc.animator.SetBool("Strafe", false);
    npc.Run(0.5f);
    EXPECT_TRUE(npc.In(NpcStates::Locomotion));
    npc.animator.SetBool("OnGround", false);
    npc.Run(0.4f);
    EXPECT_TRUE(npc.In(NpcStates::Airborne));
    npc.animator.SetBool("OnGround", true);
    npc.Run(0.4f);
    EXPECT_TRUE(npc.In(NpcStates::Locomotion));
}

// The name serves twice: as the label of the test case and as the state name that
// NpcMeleeStateName must return for the move.
struct MeleeCase {
    const char* name;
    MeleeAttackState move;
    MeleeWeaponType weapon;
};

class NpcMeleeTest : public ::testing::TestWithParam<MeleeCase> {};

// Uses two separate bodies, one given a mismatched weapon and one the right weapon, so the refused
// swing can't leave anything behind in the body that does swing. The state itself is then looked
// up to check its behaviour.
TEST_P(NpcMeleeTest, EachMoveIsPlayedOnlyWithTheWeaponThatSwingsItAndHandsItsBlowOn) {
    const MeleeCase& c = GetParam();
    EXPECT_EQ(int(content::NpcMeleeWeaponOf(c.move)), int(c.weapon));
    const std::string state = content::NpcMeleeStateName(c.move);
    EXPECT_EQ(state, c.name);

    AnimatedNpc wrong(content::NpcCombatController());
    wrong.Run(0.1f);
    wrong.animator.SetBool("DoMelee", true);
    wrong.animator.SetInteger("Melee", int(c.move));
    // Picks the next weapon value and wraps within 0 to 3, so 2 becomes 3 and 3 becomes 0. The
    // result differs from the right weapon in every case.
    wrong.animator.SetInteger("MeleeWeaponType", (int(c.weapon) + 1) % 4);
    wrong.Run(0.2f);
    EXPECT_TRUE(wrong.In(NpcStates::Locomotion)) << "another weapon's move is never swung";

    AnimatedNpc npc(content::NpcCombatController());
    npc.Run(0.1f);
    npc.animator.SetBool("DoMelee", true);
    npc.animator.SetInteger("Melee", int(c.move));
    npc.animator.SetInteger("MeleeWeaponType", int(c.weapon));
    // Short on purpose: long enough for the swing to have become the current state, and soon
    // enough that it is still playing when the state info is read.
    npc.Run(0.16f);
    const auto info = npc.animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(state)) << state;
    EXPECT_TRUE(info.IsTag("Melee"));
    EXPECT_FALSE(info.loop) << "one swing per entry";
    // Both requests are withdrawn while the swing plays, so nothing asks for a second one and the
    // body can settle in Locomotion during the 2 s that follow.
    npc.animator.SetBool("DoMelee", false);
    npc.animator.SetInteger("Melee", int(MeleeAttackState::None));
    npc.Run(2.f);
    EXPECT_TRUE(npc.In(NpcStates::Locomotion)) << "back on its feet after the swing";

    const engine::AnimatorState* s = content::NpcCombatController()->layer(0).FindState(state);
    ASSERT_NE(s, nullptr);
    // Exactly one behaviour, so the list can be indexed below and the blow isn't handed on twice.
    ASSERT_EQ(s->behaviours.size(), 1u);
    // The list holds factories, not instances. Calling the first one makes a fresh behaviour,
    // which lives to the end of this statement, long enough for the cast to check its type.
    EXPECT_NE(dynamic_cast<Game::Enemy::NPCMeleeHitAssistant*>(s->behaviours[0]().get()), nullptr);
}

// A sample of moves with at least one for each of the four weapon kinds; the full list of moves is
// checked for states and clips in the next test.
INSTANTIATE_TEST_SUITE_P(
    Moves, NpcMeleeTest,
    ::testing::Values(
        MeleeCase{"PunchLeft1", MeleeAttackState::PunchLeft1, MeleeWeaponType::Hand},
        MeleeCase{"PunchRight2", MeleeAttackState::PunchRight2, MeleeWeaponType::Hand},
        MeleeCase{"HighKickRight1", MeleeAttackState::HighKickRight1, MeleeWeaponType::Hand},
        MeleeCase{"StabRight1", MeleeAttackState::StabRight1, MeleeWeaponType::Knife},
        MeleeCase{"StabRight3", MeleeAttackState::StabRight3, MeleeWeaponType::Knife},
        MeleeCase{"DoubleArmHit1", MeleeAttackState::DoubleArmHit1, MeleeWeaponType::DoubleHand},
        MeleeCase{"DoubleArmHit3", MeleeAttackState::DoubleArmHit3, MeleeWeaponType::DoubleHand},
        MeleeCase{"BattleAxeHit2", MeleeAttackState::BattleAxeHit2, MeleeWeaponType::BattleAxe}),
    testing_support::ByName{});

// Walks the list of moves itself, so a move added there without a state or a clip fails here
// without a new case being written.
TEST(NpcCombatControllerTest, EveryMoveAWeaponOfTheArsenalSwingsHasAState) {
    const engine::AnimatorLayer& base = content::NpcCombatController()->layer(0);
    // FindState is called on a non-const layer. The controller is one shared object, so the layer
    // must only be read here: a change would show up in the other tests.
    auto& layer = const_cast<engine::AnimatorLayer&>(base);
    for (MeleeAttackState move : content::NpcMeleeMoves()) {
        const engine::AnimatorState* s = layer.FindState(content::NpcMeleeStateName(move));
        ASSERT_NE(s, nullptr) << content::NpcMeleeStateName(move);
        // The empty check comes first, so motions[0] is read only when there is a motion.
        EXPECT_FALSE(s->motions.empty() || !s->motions[0].clip) << "a swing with no clip";
    }
}

// A gun type with the names of the two arm states it must use; guns of one family repeat the same
// names.
struct GunCase {
    const char* name;
    RangedWeaponType type;
    const char* shoot;
    const char* recharge;
};

class NpcGunTest : public ::testing::TestWithParam<GunCase> {};

// Follows the arms layer through shooting, reloading and back to empty hands, then looks at the
// behaviour attached to the shooting state. The base layer isn't touched, so the gun states have
// to work while the body stands.
TEST_P(NpcGunTest, TheArmsShootInALoopAtTheGunsRateAndReloadInTheStateOfItsFamily) {
    const GunCase& c = GetParam();
    // Compares the text, since both sides are C strings and their addresses may differ.
    EXPECT_STREQ(content::NpcGunStatesOf(c.type).shoot, c.shoot);
    AnimatedNpc npc(content::NpcCombatController());
    npc.animator.SetInteger("RangedWeaponType", int(c.type));
    npc.animator.SetBool("RangedWeaponShoot", true);
    // Any value other than the default of 1 would do: it shows that the state really takes its
    // speed from the parameter.
    npc.animator.SetFloat("ShootSpeed", 2.f);
    npc.Run(0.3f);
    auto info = npc.animator.GetCurrentAnimatorStateInfo(1);
    ASSERT_TRUE(info.IsName(c.shoot)) << c.shoot;
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 2.f) << "one pass of the clip per shot";
    // The whole part of normalizedTime counts finished passes and the fraction is the place within
    // the current one. In 2 s at double speed the clip advances 4 s, so a clip clearly shorter
    // than that gains more than one pass.
    const float before = info.normalizedTime;
    npc.Run(2.f);
    info = npc.animator.GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(info.IsName(c.shoot)) << "shooting goes on while the flag is held";
    EXPECT_GT(info.normalizedTime, before + 1.f) << "the loop keeps counting its passes";

    // The flags change together, between two updates, so the arms see the end of shooting and the
    // start of the reload at the same moment.
    npc.animator.SetBool("RangedWeaponShoot", false);
    npc.animator.SetBool("RangedWeaponRecharge", true);
    npc.Run(0.4f);
    EXPECT_TRUE(npc.In(c.recharge, 1)) << c.recharge;
    // The gun type stays set, so the return to empty arms depends on the two flags being down and
    // not on the gun being put away.
    npc.animator.SetBool("RangedWeaponRecharge", false);
    npc.Run(0.4f);
    EXPECT_TRUE(npc.In(NpcStates::ArmsEmpty, 1));

    auto& arms = const_cast<engine::AnimatorLayer&>(content::NpcCombatController()->layer(1));
    const engine::AnimatorState* s = arms.FindState(c.shoot);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->behaviours.size(), 1u);
    EXPECT_NE(dynamic_cast<Game::Enemy::NPCShootingAssistant*>(s->behaviours[0]().get()), nullptr);
}

// Six guns share four families: pistol and revolver use one pair of states, shotgun and assault
// rifle another, while the launcher and the minigun have their own.
INSTANTIATE_TEST_SUITE_P(
    Guns, NpcGunTest,
    ::testing::Values(GunCase{"Pistol", RangedWeaponType::Pistol, "ShootPistol", "RechargePistol"},
                      GunCase{"Revolver", RangedWeaponType::Revolver, "ShootPistol", "RechargePistol"},
                      GunCase{"Shotgun", RangedWeaponType::Shotgun, "ShootRifle", "RechargeRifle"},
                      GunCase{"AssaultRifle", RangedWeaponType::AssaultRifle, "ShootRifle", "RechargeRifle"},
                      GunCase{"RocketLauncher", RangedWeaponType::RocketLauncher, "ShootLauncher",
                              "RechargeLauncher"},
                      GunCase{"Minigun", RangedWeaponType::Minigun, "ShootMinigun", "RechargeMinigun"}),
    testing_support::ByName{});

// The shoot flag stays set throughout, so only the change of gun type can move the arms out of the
// pistol state. If that state watched the flag alone, a swapped gun would go on firing with the
// wrong animation.
TEST(NpcCombatControllerTest, AGunOfAnotherFamilyTakenInHandLeavesTheShootingStateOfTheLast) {
    AnimatedNpc npc(content::NpcCombatController());
    npc.animator.SetInteger("RangedWeaponType", int(RangedWeaponType::Pistol));
    npc.animator.SetBool("RangedWeaponShoot", true);
    npc.Run(0.3f);
    ASSERT_TRUE(npc.In("ShootPistol", 1));
    npc.animator.SetInteger("RangedWeaponType", int(RangedWeaponType::AssaultRifle));
    npc.Run(0.6f);
    EXPECT_TRUE(npc.In("ShootRifle", 1));
}

TEST(NpcCombatControllerTest, ADriverClimbsOutOfHisKindOfVehicleHeldWhileForcedAndADeadOneSlumps) {
    AnimatedNpc npc(content::NpcCombatController());
    npc.Run(0.1f);
    // The vehicle kind, the hold and the trigger are all set before the next Run, so the update
    // that sees the trigger also finds the other two in place.
    npc.animator.SetInteger("VehicleType", 0);  // a car
    npc.animator.SetBool("ForceGet", true);
    npc.animator.SetTrigger("StartInCar");
    npc.Run(0.3f);
    EXPECT_TRUE(npc.In("GetOutCar"));
    // Runs well past the first check, so a state that ended by itself would be caught. Only
    // clearing ForceGet afterwards lets the driver go.
    npc.Run(2.f);
    EXPECT_TRUE(npc.In("GetOutCar")) << "held there while the body may not move";
    npc.animator.SetBool("ForceGet", false);
    npc.Run(0.5f);
    EXPECT_TRUE(npc.In(NpcStates::Locomotion));

    // A second body in its own world, because the first has already climbed out. The trigger is
    // the same; DeadInCar is what sends it to the slump instead.
    AnimatedNpc dead(content::NpcCombatController());
    dead.animator.SetInteger("VehicleType", 0);
    dead.animator.SetBool("DeadInCar", true);
    dead.animator.SetTrigger("StartInCar");
    dead.Run(0.3f);
    EXPECT_TRUE(dead.In(NpcStates::DeadInCar));
}

// ---- The quiet walk carries the body ----

struct WalkingBody {
    testing_support::TestWorld world;
    engine::GameObject& ground = world.CreateObject("Ground");
    engine::GameObject& body = world.CreateObject("Body");
    // Both pointers are filled in by the constructor, as the components can only be added once the
    // objects above exist.
    engine::Rigidbody* rb = nullptr;
    engine::Animator* animator = nullptr;

    // Builds the ground first, then the physical body, then the model as its child. The Animator
    // sits on the child, so the walk reaches the Rigidbody on the parent only through
    // NpcQuietRootMotion.
    WalkingBody() {
        ground.AddComponent<engine::BoxCollider>().SetSize({100.f, 1.f, 100.f});
        // The box is 1 m thick, so lowering its centre by 0.5 m puts its top at y = 0, where the
        // body stands.
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        rb = &body.AddComponent<engine::Rigidbody>();
        rb->SetMass(75.f);
        // Without this the upright capsule could tip over, and the heading would no longer be the
        // one set below.
        rb->SetConstraints(engine::kFreezeRotation);
        auto& capsule = body.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        // Half of the 1.8 m height, which puts the bottom of the capsule at the body's origin.
        capsule.SetCenter({0.f, 0.9f, 0.f});
        engine::GameObject& model = body.CreateChild("Model");
        content::BuildHumanoidModel(model);
        animator = &model.AddComponent<engine::Animator>(content::NpcQuietController());
        // Root motion is then worked out in step with the physics that moves the Rigidbody.
        animator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
        model.AddComponent<content::NpcQuietRootMotion>();
        body.transform().SetRotation(engine::Euler(0.f, 90.f, 0.f));  // facing +x
        // Lets the body settle on the ground before a test takes its starting position.
        world.RunFor(0.5f);
    }
};

// Measures between mid and end, so the half second of getting under way doesn't lower the average.
// Over 2 s the body should cover 2.8 m along x, with 2.5 to 3.1 m accepted.
TEST(NpcQuietRootMotionTest, TheWalkCarriesTheWholeBodyAheadAndTheModelStaysOnIt) {
    WalkingBody npc;
    const engine::Vector3 start = npc.body.transform().position();
    npc.animator->SetBool("Walk", true);
    npc.world.RunFor(0.5f);
    const engine::Vector3 mid = npc.body.transform().position();
    npc.world.RunFor(2.f);
    const engine::Vector3 end = npc.body.transform().position();
    EXPECT_NEAR((end.x - mid.x) / 2.f, 1.4f, 0.15f) << "along his heading";
    EXPECT_NEAR(end.z, start.z, 0.05f);
    EXPECT_NEAR(end.y, start.y, 0.05f) << "still on the ground";
    // The local position shows where the root motion went: applied to the model as well, it would
    // pull the model away from its parent.
    const engine::Vector3 model = npc.animator->transform().localPosition();
    EXPECT_NEAR(glm::length(model), 0.f, 1e-4f) << "the model never walks off its body";

    npc.animator->SetBool("Walk", false);
    npc.world.RunFor(0.6f);
    const engine::Vector3 stop = npc.body.transform().position();
    npc.world.RunFor(1.f);
    EXPECT_NEAR(glm::length(npc.body.transform().position() - stop), 0.f, 0.02f) << "stands still";
}

// Swaps the controller but leaves the NpcQuietRootMotion component in place, so the component
// itself has to notice that the quiet walk isn't playing.
TEST(NpcQuietRootMotionTest, LeavesTheBodyAloneWhileAFightingBrainsControllerPlays) {
    WalkingBody npc;
    npc.animator->SetController(content::NpcCombatController());
    npc.world.RunFor(0.1f);
    npc.rb->SetVelocity({0.f, 0.f, 2.f});  // what a fighting brain's own mover would set
    // The body faces +x while its velocity is along +z, so the two can't be confused: a run
    // applied by mistake would appear in x, where almost nothing is allowed.
    npc.animator->SetFloat("Forward", 1.f);
    npc.world.Step(1);
    EXPECT_NEAR(npc.rb->velocity().z, 2.f, 0.25f) << "only the ground's friction slows it";
    EXPECT_NEAR(npc.rb->velocity().x, 0.f, 0.1f) << "the run's root motion is not this one's to apply";
}

// ---- Voices ----

struct VoiceCase {
    const char* name;
    content::NpcKind kind;
};

class NpcVoiceTest : public ::testing::TestWithParam<VoiceCase> {};

// The loudest sample on a scale of 0 to 1, and 0 for a clip without samples. Samples are widened
// to int first, as the absolute value of -32768 doesn't fit in 16 bits.
float Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32767.f;
}

/// The voice's pitch in the middle of a clip's first syllable, Hz: the lag of the strongest
/// self-likeness between 70 and 400 Hz.
float Pitch(const engine::AudioClip& clip) {
    const auto& s = clip.samples();
    const int rate = clip.frequency();
    // Skips the first 0.05 s and compares a window of 0.06 s. At 16000 Hz that is about 800 and
    // 960 samples. With the longest lag, 1/70 s, the reads reach about 0.124 s, so the clip must
    // be at least that long.
    const std::size_t from = std::size_t(0.05f * float(rate)), span = std::size_t(0.06f * float(rate));
    int bestLag = 0;
    // Starts below zero so that a silent clip, whose sums are all 0, still picks a lag and the
    // division at the end has a divisor.
    double best = -1.0;
    // A short lag is a high pitch: at 16000 Hz the search runs from lag 40 (400 Hz) to lag 228
    // (about 70 Hz).
    for (int lag = rate / 400; lag <= rate / 70; ++lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + span; ++i)
            sum += double(s[i]) * double(s[i + std::size_t(lag)]);
        // The comma keeps both assignments under the if. The strict comparison keeps the shorter
        // of two equal lags, so a tie between one period and two goes to the true, higher pitch.
        if (sum > best) best = sum, bestLag = lag;
    }
    return float(rate) / float(bestLag);
}

TEST_P(NpcVoiceTest, EveryKindOfPhraseHasShortAudibleTakesThatDifferAndAChanceToBeSaid) {
    const auto phrases = content::NpcPhrases(GetParam().kind);
    ASSERT_EQ(phrases.size(), 4u);
    for (PhraseType type : content::NpcPhraseTypes()) {
        auto it = std::find_if(phrases.begin(), phrases.end(), [&](const auto& p) { return p.Type == type; });
        // Fatal, because the iterator is dereferenced from here on.
        ASSERT_NE(it, phrases.end()) << int(type);
        EXPECT_GT(it->ChanceToProc, 0.f);
        EXPECT_LE(it->ChanceToProc, 1.f);
        // At least two takes are needed for the comparison of Clips[0] with Clips[1] below.
        ASSERT_GE(it->Clips.size(), 2u);
        for (const auto& clip : it->Clips) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length(), 0.3f) << clip->name();
            EXPECT_LT(clip->length(), 1.2f) << clip->name() << ": a phrase, not a speech";
            EXPECT_GT(Peak(*clip), 0.1f) << clip->name() << " is silent";
            EXPECT_TRUE(clip->name().starts_with(content::NpcTemplateName(GetParam().kind)));
        }
        // Compares the sample data and not the pointers, so the same sound stored in two clips is
        // caught.
        EXPECT_NE(it->Clips[0]->samples(), it->Clips[1]->samples()) << "two takes alike";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NpcVoiceTest,
                         ::testing::Values(VoiceCase{"Citizen", content::NpcKind::Citizen},
                                           VoiceCase{"Thug", content::NpcKind::Thug},
                                           VoiceCase{"Gunman", content::NpcKind::Gunman}),
                         testing_support::ByName{});

TEST(NpcVoicesTest, APasserBySpeaksHigherThanAThugAndTheClipsAreMadeOnce) {
    const auto citizen = content::NpcPhraseClips(content::NpcKind::Citizen, PhraseType::Greeting);
    const auto thug = content::NpcPhraseClips(content::NpcKind::Thug, PhraseType::Greeting);
    EXPECT_GT(Pitch(*citizen[0]), Pitch(*thug[0]) * 1.4f);
    // 105 × 1.1 is 115.5, so 95.5 to 135.5 Hz is accepted. The ratio above compares the voices
    // only with each other; this pins one of them to a figure.
    EXPECT_NEAR(Pitch(*thug[0]), 105.f * 1.1f, 20.f);
    // Compares pointers: a second request must return the very clip made by the first.
    EXPECT_EQ(content::NpcPhraseClips(content::NpcKind::Citizen, PhraseType::Greeting)[0], citizen[0]);
}

}  // namespace
}  // namespace content_test
