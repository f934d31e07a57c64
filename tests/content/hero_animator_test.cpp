/*
 * Checks the hero's animator controller first as data, by comparing its parameters with a contract
 * and walking its state graph, and then in motion, by driving it with parameters as the game
 * would. The running tests share one pattern: build a fresh AnimatedHero, set parameters, run a
 * short simulated time, then read the current state, clip, root motion, bone positions or recorded
 * events. Parameters take effect only as time runs, so the order of setting, running and reading
 * matters. The run lengths belong to the expectations too: many are picked to land inside a short
 * state before it leaves by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AnimatedHero.h"
#include "content/player/HeroAnimator.h"
#include "content/player/HeroClips.h"
#include "engine/anim/Pose.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using engine::AnimatorParameterType;
using Type = AnimatorParameterType;
using Game::Vehicle::VehicleType;
using Game::Weapons::MeleeAttackState;

// One row of the contract below. The name has to match the controller's exactly, since the test
// looks parameters up by string.
struct Parameter {
    const char* name;
    Type type;
};

// The names and types the locomotion driver writes; the animation data must carry every one.
constexpr Parameter kContract[] = {
    {"Forward", Type::Float},
    {"Turn", Type::Float},
    {"Crouch", Type::Bool},
    {"OnGround", Type::Bool},
    {"Jump", Type::Float},
    {"JumpLeg", Type::Float},
    {"Strafe", Type::Bool},
    {"StrafeDir", Type::Float},
    {"Sprint", Type::Bool},
    {"IsMoving", Type::Bool},
    {"IsOnWater", Type::Bool},
    {"GroundedSpeedMultiplier", Type::Float},
    {"Reset", Type::Trigger},
    {"Die", Type::Trigger},
    {"NearWall", Type::Bool},
    {"Gliding", Type::Bool},
    {"IsFlying", Type::Bool},
    {"Flying", Type::Bool},
    {"UseSuperheroLandings", Type::Bool},
    {"DoMelee", Type::Bool},
    {"Melee", Type::Int},
    {"MeleeWeaponType", Type::Int},
    {"MeleeWeaponAttackSpeed", Type::Float},
    {"DoSmash", Type::Bool},
    {"RangedWeaponShoot", Type::Bool},
    {"RangedWeaponRecharge", Type::Bool},
    {"RangedWeaponType", Type::Int},
    {"ShootSpeed", Type::Float},
    {"ShootRopeFly", Type::Trigger},
    {"ShootRopeDrag", Type::Trigger},
    {"RopeFail", Type::Trigger},
    {"GetIn", Type::Trigger},
    {"GetOut", Type::Trigger},
    {"VehicleType", Type::Int},
    {"CharacterLeftFromVehicle", Type::Bool},
    {"JumpOut", Type::Bool},
    {"ForceGet", Type::Bool},
    {"DoAbility", Type::Trigger},  // set by the super kick
};

// The match is checked both ways: every contract row must be in the controller, and the controller
// may hold nothing beyond the rows. A parameter added to one side therefore has to be added to the
// other.
TEST(HeroControllerTest, CarriesEveryParameterOfTheDriverUnderItsNameAndType) {
    engine::ControllerPtr ctrl = content::MakeHeroAnimatorController();
    for (const Parameter& p : kContract) {
        // Counting all matches instead of stopping at the first tells a missing parameter (0) from
        // one declared twice (2); both fail.
        int found = 0;
        for (const engine::AnimatorParameter& have : ctrl->parameters()) {
            if (have.name != p.name) continue;
            ++found;
            EXPECT_EQ(int(have.type), int(p.type)) << p.name;
        }
        EXPECT_EQ(found, 1) << p.name;
    }
    // Once each name is known to occur exactly once, equal sizes rule out extras. With 38 rows in
    // the contract, a controller of 39 parameters passes the loop and fails here.
    EXPECT_EQ(ctrl->parameters().size(), std::size(kContract)) << "a parameter nobody writes";
}

/// The states a layer can reach from its default state, following every transition and the
/// any-state ones; the names of transitions that lead to no state are gathered in `dangling`.
std::vector<const engine::AnimatorState*> Reachable(const engine::AnimatorLayer& layer,
                                                    std::vector<std::string>& dangling) {
    // FindState is called through a non-const layer, hence the cast; the walk itself only reads.
    auto& edit = const_cast<engine::AnimatorLayer&>(layer);
    // A depth-first walk over state names: `open` holds names still to visit, `seen` those already
    // taken, and `found` the states that exist. The returned pointers point into the layer, so
    // they are good only as long as its states stay in place.
    std::vector<const engine::AnimatorState*> found;
    std::set<std::string> seen;
    // A layer that names no default state starts in its first one, so such a layer must hold at
    // least one state.
    std::vector<std::string> open{layer.defaultState.empty() ? layer.states.front().name
                                                             : layer.defaultState};
    // Any-state transitions can fire wherever the layer is, so their targets count as reachable
    // from the start, even if no state leads to them.
    for (const engine::AnimatorTransition& t : layer.anyStateTransitions) open.push_back(t.destination);
    while (!open.empty()) {
        // The name is copied before pop_back destroys the element; a reference would be left
        // pointing at nothing.
        const std::string name = open.back();
        open.pop_back();
        // The graph has loops, such as Grounded to Crouching and back. Skipping names already seen
        // ends the walk, and also reports a missing state once per layer however many transitions
        // name it.
        if (!seen.insert(name).second) continue;
        const engine::AnimatorState* state = edit.FindState(name);
        if (!state) {
            // The layer's name goes in front because one list gathers the failures of every layer.
            dangling.push_back(layer.name + "/" + name);
            continue;
        }
        found.push_back(state);
        for (const engine::AnimatorTransition& t : state->transitions) open.push_back(t.destination);
    }
    return found;
}

/// Degrees the clip turns its most moved bone of the model away from the model's rest pose,
/// over a few samples of the clip; 0 when it drives no bone the model has.
float BoneMotion(const engine::AnimationClip& clip, engine::Transform& model) {
    float most = 0.f;
    for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
        const engine::AnimationClip::Track& track = clip.tracks()[i];
        engine::Transform* bone = engine::FindBone(model, track.bone);
        // A track for a bone the model lacks, or one without rotation keys, turns nothing and adds
        // nothing to the result. A clip made only of such tracks yields 0.
        if (!bone || track.rotations.empty()) continue;
        // Both ends and three points between are sampled, so a clip that begins and ends in the
        // rest pose is still seen to move in the middle.
        for (float share : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
            const engine::Quaternion q = clip.SampleRotation(i, share * clip.length());
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped. The cap at 1 keeps a rounding error from handing acos a value outside
            // its range, which would give NaN.
            const float d = std::min(std::abs(glm::dot(q, bone->localRotation())), 1.f);
            // The dot product is the cosine of half the angle between the two rotations, hence the
            // doubling. A dot of 0.7071 gives acos 45 degrees, so the bone is turned by 90.
            most = std::max(most, glm::degrees(2.f * std::acos(d)));
        }
    }
    return most;
}

// A state the controller can reach that poses no bone leaves the model in its rest pose: arms
// straight out, the T the player sees. Only the overlay layers may hold an empty state, which lets
// the layers under them through.
TEST(HeroControllerTest, EveryStateItCanReachPlaysAClipThatMovesTheModelsBones) {
    testing_support::TestWorld world;
    engine::GameObject& model = world.CreateObject("Model");
    // No animator runs on this model, so its bones keep the rotations they were built with, and
    // BoneMotion can read those as the rest pose.
    content::BuildHumanoidModel(model);
    const engine::ControllerPtr controller = content::MakeHeroAnimatorController();
    std::vector<std::string> dangling;
    int walked = 0;
    for (std::size_t l = 0; l < controller->layerCount(); ++l) {
        const engine::AnimatorLayer& layer = controller->layer(l);
        for (const engine::AnimatorState* state : Reachable(layer, dangling)) {
            // Counted before the pass-through states are skipped, so the total measures how far
            // the walk got and not how many clips were checked.
            ++walked;
            const bool overlayPassThrough = l > 0 && state->motions.empty();
            if (overlayPassThrough) continue;
            EXPECT_FALSE(state->motions.empty()) << layer.name << "/" << state->name << " has no clip";
            for (const engine::AnimatorMotion& motion : state->motions) {
                // An assertion that ends the test, because the next check dereferences the clip.
                ASSERT_TRUE(motion.clip) << layer.name << "/" << state->name << " has an empty blend child";
                // More than 5 degrees on at least one bone is asked for, so rounding noise or a
                // barely perceptible sway does not count as a pose.
                EXPECT_GT(BoneMotion(*motion.clip, model.transform()), 5.f)
                    << layer.name << "/" << state->name << ": " << motion.clip->name() << " poses no bone";
            }
        }
    }
    // Without this floor the test could pass by checking almost nothing, for instance if the walk
    // stopped at each layer's default state.
    EXPECT_GT(walked, 40) << "the walk reached the controller's states";
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(dangling.empty()) << "transitions to no state, first: " << dangling.front();
}

TEST(HeroControllerTest, StartsGroundedWithTheLookOnTheBaseLayerAndTheShareIsOneController) {
    AnimatedHero hero;
    hero.Run(0.1f);
    // The state is asked for by its short name and then by its layer-qualified name; both forms
    // have to work.
    EXPECT_TRUE(hero.In("Grounded"));
    EXPECT_TRUE(hero.In("Base Layer.Grounded"));
    EXPECT_TRUE(hero.animator.controller()->layer(0).ikPass);
    EXPECT_TRUE(hero.animator.GetBool("OnGround")) << "a hero nobody drives yet stands";
    EXPECT_FLOAT_EQ(hero.animator.GetFloat("GroundedSpeedMultiplier"), 1.f);
    EXPECT_FLOAT_EQ(hero.animator.GetFloat("MeleeWeaponAttackSpeed"), 1.f);
    EXPECT_EQ(content::HeroAnimatorController(), content::HeroAnimatorController());
}

// A value of the "Forward" parameter and the speed the blend tree's root motion should give for
// it.
struct Gait {
    const char* name;
    float forward;
    float speed;  // metres a second ahead
};

class HeroGaitTest : public ::testing::TestWithParam<Gait> {};

TEST_P(HeroGaitTest, GroundedRootMotionMovesHimAtTheGaitsSpeed) {
    AnimatedHero hero;
    hero.animator.SetFloat("Forward", GetParam().forward);
    hero.Run(0.5f);
    ASSERT_TRUE(hero.In("Grounded"));
    // deltaPosition is the movement of the latest step, and a step lasts 0.02 seconds. A run at 4
    // metres a second therefore shows as 0.08 metres.
    const engine::Vector3 step = hero.animator.deltaPosition() / 0.02f;
    EXPECT_NEAR(step.z, GetParam().speed, 0.05f);
    EXPECT_NEAR(step.x, 0.f, 1e-4f);
    // The transformer's slowed walk under water scales the whole tree.
    hero.animator.SetFloat("GroundedSpeedMultiplier", 0.5f);
    // Two steps are run so the step read afterwards lies wholly under the new multiplier. The run
    // then moves 0.04 metres a step, which is 2 metres a second.
    hero.Run(0.04f);
    EXPECT_NEAR(hero.animator.deltaPosition().z / 0.02f, GetParam().speed * 0.5f, 0.05f);
}

// The half-way row checks that speeds between two clips are blended linearly: 0.525 lies midway
// between 0.25 and 0.8, and 2.75 midway between 1.5 and 4.
INSTANTIATE_TEST_SUITE_P(Gaits, HeroGaitTest,
                         ::testing::Values(Gait{"Standing", 0.f, 0.f}, Gait{"Walk", 0.25f, 1.5f},
                                           Gait{"HalfWayToTheRun", 0.525f, 2.75f}, Gait{"Run", 0.8f, 4.f},
                                           Gait{"Sprint", 1.f, 6.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroStrafeTest, AimingHeStepsTheWayTheStickPoints) {
    struct Case {
        float strafe, forward;
        engine::Vector3 speed;  // metres a second in his own axes
    };
    // StrafeDir moves him along x and Forward along z. Stepping back is slower than the other
    // directions, 2 against 2.5 metres a second, so the cases are not mirror images.
    for (Case c : {Case{0.f, 0.f, {0.f, 0.f, 0.f}}, Case{1.f, 0.f, {2.5f, 0.f, 0.f}},
                   Case{-1.f, 0.f, {-2.5f, 0.f, 0.f}}, Case{0.f, 1.f, {0.f, 0.f, 2.5f}},
                   Case{0.f, -1.f, {0.f, 0.f, -2.f}}}) {
        // Each case gets a new hero, so no blend left over from the previous direction can enter
        // the measured step.
        AnimatedHero hero;
        hero.animator.SetBool("Strafe", true);
        hero.animator.SetFloat("StrafeDir", c.strafe);
        hero.animator.SetFloat("Forward", c.forward);
        hero.Run(0.5f);
        ASSERT_TRUE(hero.In("Strafing"));
        const engine::Vector3 v = hero.animator.deltaPosition() / 0.02f;
        EXPECT_NEAR(v.x, c.speed.x, 0.05f) << c.strafe << ", " << c.forward;
        EXPECT_NEAR(v.z, c.speed.z, 0.05f) << c.strafe << ", " << c.forward;
    }
}

/// A way into a state: what is set, and the state it leads to on a layer.
struct Way {
    const char* name;
    // Called once on a hero already standing in Grounded. The parameters it sets are not touched
    // again before the state is read.
    std::function<void(engine::Animator&)> set;
    const char* state;
    // The base layer unless given; the table uses layer 1 for the weapon arms and layer 2 for
    // turning on the spot.
    int layer = 0;
};

class HeroStateTest : public ::testing::TestWithParam<Way> {};

TEST_P(HeroStateTest, ParametersLeadFromGroundedToTheirState) {
    AnimatedHero hero;
    hero.Run(0.1f);
    GetParam().set(hero.animator);
    // Long enough for the transition to have reached the new state, yet short enough that states
    // which end by themselves, such as GroundSmash, are still playing.
    hero.Run(0.45f);
    EXPECT_TRUE(hero.In(GetParam().state, GetParam().layer)) << GetParam().state;
}

using A = engine::Animator;
// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, HeroStateTest,
    ::testing::Values(Way{"Crouch", [](A& a) { a.SetBool("Crouch", true); }, "Crouching"},
                      Way{"Strafe", [](A& a) { a.SetBool("Strafe", true); }, "Strafing"},
                      Way{"OffTheGroundFalling",
                          [](A& a) {
                              a.SetBool("OnGround", false);
                              a.SetFloat("Jump", -5.f);
                          },
                          "Airborne"},
                      Way{"OffTheGroundRising",
                          [](A& a) {
                              // Rising and falling share the Airborne state; the sign of "Jump"
                              // chooses the clip inside it, as the jump test further down shows.
                              a.SetBool("OnGround", false);
                              a.SetFloat("Jump", 5.f);
                          },
                          "Airborne"},
                      Way{"IntoWater", [](A& a) { a.SetBool("IsOnWater", true); }, "Swimming"},
                      Way{"Die", [](A& a) { a.SetTrigger("Die"); }, "Death"},
                      Way{"Smash", [](A& a) { a.SetBool("DoSmash", true); }, "GroundSmash"},
                      Way{"SuperKick", [](A& a) { a.SetTrigger("DoAbility"); }, "SuperKick"},
                      Way{"SuperFly", [](A& a) { a.SetBool("IsFlying", true); }, "SuperFly"},
                      Way{"RopeDrag", [](A& a) { a.SetTrigger("ShootRopeDrag"); }, "RopeDrag"},
                      Way{"RopeFail", [](A& a) { a.SetTrigger("RopeFail"); }, "Fail"},
                      Way{"RopeFly",
                          [](A& a) {
                              a.SetTrigger("ShootRopeFly");
                              a.SetBool("Flying", true);
                          },
                          "RopeFly"},
                      Way{"Shoot", [](A& a) { a.SetBool("RangedWeaponShoot", true); }, "Shoot", 1},
                      Way{"Recharge", [](A& a) { a.SetBool("RangedWeaponRecharge", true); }, "Recharge", 1},
                      Way{"TurnOnTheSpot", [](A& a) { a.SetFloat("Turn", 1.f); }, "TurnRight", 2},
                      Way{"TurnOnTheSpotLeft", [](A& a) { a.SetFloat("Turn", -1.f); }, "TurnLeft", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroStatesTest, CrouchStrafeAndWaterGoBackToGroundedWhenTheirFlagClears) {
    for (const char* flag : {"Crouch", "Strafe", "IsOnWater"}) {
        AnimatedHero hero;
        hero.animator.SetBool(flag, true);
        hero.Run(0.4f);
        // Leaving Grounded is asserted first; otherwise a flag with no effect would pass the check
        // for the way back.
        ASSERT_FALSE(hero.In("Grounded")) << flag;
        hero.animator.SetBool(flag, false);
        hero.Run(0.5f);
        EXPECT_TRUE(hero.In("Grounded")) << flag;
    }
}

TEST(HeroStatesTest, AMomentOffTheGroundAtAWalkersVerticalSpeedStaysGrounded) {
    // A step up a curb: the ground is lost for a step or two while he barely rises.
    AnimatedHero hero;
    hero.Run(0.1f);
    hero.animator.SetFloat("Forward", 0.8f);
    hero.animator.SetBool("OnGround", false);
    // Far below the 5 and 10 used for real jumps in the other tests. Losing the ground alone must
    // not start a fall at once when the vertical speed is this small.
    hero.animator.SetFloat("Jump", 0.4f);
    hero.Run(0.06f);
    EXPECT_TRUE(hero.In("Grounded"));
    // The state check alone is too weak: while a transition is just starting, Grounded can still
    // be reported as the current state.
    EXPECT_FALSE(hero.animator.IsInTransition(0)) << "no fall begins";
    hero.animator.SetBool("OnGround", true);
    hero.Run(0.5f);
    EXPECT_TRUE(hero.In("Grounded"));
}

TEST(HeroStatesTest, AJumpRisesFallsLandsAndStandsAgain) {
    AnimatedHero hero;
    hero.animator.SetBool("OnGround", false);
    hero.animator.SetFloat("Jump", 10.f);
    hero.Run(0.3f);
    ASSERT_TRUE(hero.In("Airborne"));
    EXPECT_FALSE(hero.animator.GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_EQ(hero.animator.GetCurrentAnimatorClipInfo(0).front().clip->name(), "Rising");
    hero.animator.SetFloat("Jump", -10.f);
    // He stays in Airborne here; only the weight of the two clips changes as "Jump" goes from 10
    // to -10.
    hero.Run(0.1f);
    EXPECT_EQ(hero.animator.GetCurrentAnimatorClipInfo(0).front().clip->name(), "Falling");
    hero.animator.SetBool("OnGround", true);
    // Landing is brief and leads on to Grounded without any further parameter, so it has to be
    // caught early.
    hero.Run(0.14f);
    EXPECT_TRUE(hero.In("Landing"));
    hero.Run(0.5f);
    EXPECT_TRUE(hero.In("Grounded"));
}

TEST(HeroStatesTest, DeathHoldsWhileDieStaysSetAndResetStandsHimUp) {
    AnimatedHero hero;
    hero.animator.SetTrigger("Die");
    hero.Run(0.5f);
    ASSERT_TRUE(hero.In("Death"));
    // The driver sets "Die" every step while the body is dead: the fall is not restarted.
    for (int i = 0; i < 60; ++i) {
        hero.animator.SetTrigger("Die");
        hero.Run(0.02f);
    }
    EXPECT_TRUE(hero.In("Death"));
    // Normalised time counts played lengths of the clip, so a value over 1 means the fall ran
    // through to its end. A restart during the 1.2 seconds of repeated triggers would have set it
    // back to 0.
    EXPECT_GT(hero.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f) << "restarted";
    EXPECT_LT(hero.Bone("hips").position().y, 0.3f) << "lying";
    // The loop's last "Die" may still be pending. It is withdrawn before "Reset", or it could send
    // him back into Death.
    hero.animator.ResetTrigger("Die");
    hero.animator.SetTrigger("Reset");
    hero.Run(0.5f);
    EXPECT_TRUE(hero.In("Grounded"));
    EXPECT_GT(hero.Bone("hips").position().y, 0.85f) << "standing";
}

// A move as written to the "Melee" parameter and the state it must play. The state's name also
// serves as the test's name.
struct Blow {
    MeleeAttackState move;
    const char* state;
};

class HeroMeleeTest : public ::testing::TestWithParam<Blow> {};

TEST_P(HeroMeleeTest, DoMeleeWithAMovePlaysItOnceAndReturnsToGrounded) {
    AnimatedHero hero;
    hero.Run(0.1f);
    hero.animator.SetInteger("Melee", int(GetParam().move));
    hero.animator.SetBool("DoMelee", true);
    hero.Run(0.16f);
    EXPECT_TRUE(hero.In(GetParam().state));
    // The tag lets a caller recognise any blow without knowing the names of the separate states.
    EXPECT_TRUE(hero.animator.GetCurrentAnimatorStateInfo(0).IsTag("Melee"));
    // The request is withdrawn while the blow plays, so nothing asks for another one during the
    // 1.5 seconds that follow.
    hero.animator.SetBool("DoMelee", false);
    hero.animator.SetInteger("Melee", int(MeleeAttackState::None));
    hero.Run(1.5f);
    EXPECT_TRUE(hero.In("Grounded"));
}

// Each value is paired with the state of the same name, so two moves swapped in the controller
// fail in both of their rows.
INSTANTIATE_TEST_SUITE_P(Moves, HeroMeleeTest,
                         ::testing::Values(Blow{MeleeAttackState::PunchLeft1, "PunchLeft1"},
                                           Blow{MeleeAttackState::PunchLeft2, "PunchLeft2"},
                                           Blow{MeleeAttackState::PunchLeft3, "PunchLeft3"},
                                           Blow{MeleeAttackState::PunchRight1, "PunchRight1"},
                                           Blow{MeleeAttackState::PunchRight2, "PunchRight2"},
                                           Blow{MeleeAttackState::PunchRight3, "PunchRight3"},
                                           Blow{MeleeAttackState::PunchRight4, "PunchRight4"},
                                           Blow{MeleeAttackState::LowKickLeft1, "LowKickLeft1"},
                                           Blow{MeleeAttackState::LowKickRight1, "LowKickRight1"},
                                           Blow{MeleeAttackState::HighKickLeft1, "HighKickLeft1"},
                                           Blow{MeleeAttackState::HighKickRight1, "HighKickRight1"},
                                           Blow{MeleeAttackState::HighKickRight2, "HighKickRight2"},
                                           Blow{MeleeAttackState::HighKick360Right1, "HighKick360Right1"},
                                           Blow{MeleeAttackState::StabRight1, "StabRight1"},
                                           Blow{MeleeAttackState::StabRight2, "StabRight2"},
                                           Blow{MeleeAttackState::StabRight3, "StabRight3"},
                                           Blow{MeleeAttackState::DoubleArmHit1, "DoubleArmHit1"},
                                           Blow{MeleeAttackState::DoubleArmHit2, "DoubleArmHit2"},
                                           Blow{MeleeAttackState::DoubleArmHit3, "DoubleArmHit3"},
                                           Blow{MeleeAttackState::BattleAxeHit1, "BattleAxeHit1"},
                                           Blow{MeleeAttackState::BattleAxeHit2, "BattleAxeHit2"}),
                         [](const auto& info) { return std::string(info.param.state); });

TEST(HeroStatesTest, AMeleeRequestWithoutAMoveKeepsHimStanding) {
    AnimatedHero hero;
    // Idle is a value of the enum but no blow, so "DoMelee" on its own must not start one.
    hero.animator.SetInteger("Melee", int(MeleeAttackState::Idle));
    hero.animator.SetBool("DoMelee", true);
    hero.Run(0.5f);
    EXPECT_TRUE(hero.In("Grounded"));
}

TEST(HeroStatesTest, TheMeleeSpeedParameterScalesTheBlow) {
    AnimatedHero hero;
    hero.animator.SetFloat("MeleeWeaponAttackSpeed", 2.f);
    hero.animator.SetInteger("Melee", int(MeleeAttackState::PunchRight1));
    hero.animator.SetBool("DoMelee", true);
    hero.Run(0.16f);
    ASSERT_TRUE(hero.In("PunchRight1"));
    // Read only after the blow has been entered, so the difference below covers playing time of
    // this one state.
    const float before = hero.animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    hero.Run(0.1f);
    const engine::AnimatorStateInfo info = hero.animator.GetCurrentAnimatorStateInfo(0);
    // At speed 2, a tenth of a second plays 0.2 seconds of the clip, divided by its length to give
    // a share. A clip 0.8 seconds long would advance by 0.25.
    EXPECT_NEAR(info.normalizedTime - before, 2.f * 0.1f / info.length, 1e-3f);
}

TEST(HeroStatesTest, TheSmashRaisesItsEventOnceAtTheBlowAndStandsUpAgain) {
    AnimatedHero hero;
    hero.animator.SetBool("DoSmash", true);
    hero.Run(0.16f);
    ASSERT_TRUE(hero.In("GroundSmash"));
    hero.animator.SetBool("DoSmash", false);
    // Half a second has now passed since the request, still short of the blow; the event must fall
    // within the following second.
    hero.Run(0.34f);
    EXPECT_EQ(hero.events.Count("Smash"), 0) << "before the fists reach the ground";
    hero.Run(1.f);
    EXPECT_EQ(hero.events.Count("Smash"), 1);
    EXPECT_TRUE(hero.In("Grounded"));
    // The count above looks at "Smash" alone; the total shows that the clip raised no other event
    // either.
    EXPECT_EQ(hero.events.calls.size(), 1u);
}

// The name is appended to "GetIn", "Ride" and "GetOut" to form the three states expected for this
// kind.
struct Vehicle {
    VehicleType kind;
    const char* name;
};

class HeroVehicleTest : public ::testing::TestWithParam<Vehicle> {};

TEST_P(HeroVehicleTest, GetInRaisesStartTweakThenSitsAndGetOutRaisesTheExitEventsInOrder) {
    const std::string kind = GetParam().name;
    AnimatedHero hero;
    hero.Run(0.1f);
    hero.animator.SetInteger("VehicleType", int(GetParam().kind));
    hero.animator.SetTrigger("GetIn");
    hero.Run(0.2f);
    // The joined string is a temporary that lives until the end of the full expression, so the
    // pointer from c_str() stays good during the call.
    EXPECT_TRUE(hero.In(("GetIn" + kind).c_str()));
    hero.Run(1.1f);
    EXPECT_TRUE(hero.In(("Ride" + kind).c_str()));
    EXPECT_EQ(hero.events.calls, std::vector<std::string>{"StartTweak"});

    // Emptied so that the lists below hold the events of getting out alone. "VehicleType" keeps
    // its value and picks the matching GetOut state.
    hero.events.calls.clear();
    hero.animator.SetTrigger("GetOut");
    hero.Run(0.2f);
    EXPECT_TRUE(hero.In(("GetOut" + kind).c_str()));
    EXPECT_EQ(hero.events.calls, std::vector<std::string>{"ExitAnimStart"}) << "at the start";
    hero.Run(1.2f);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(hero.events.calls, (std::vector<std::string>{"ExitAnimStart", "ExitAnimEnd"}));
    EXPECT_TRUE(hero.In("Grounded"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeroVehicleTest,
    ::testing::Values(Vehicle{VehicleType::Car, "Car"}, Vehicle{VehicleType::Motorbike, "Motorbike"},
                      Vehicle{VehicleType::Bicycle, "Bicycle"}, Vehicle{VehicleType::Tank, "Tank"},
                      Vehicle{VehicleType::Copter, "Copter"}, Vehicle{VehicleType::Mech, "Mech"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroStatesTest, AGetOutOfAnotherKindThanTheOneGivenPlaysNothing) {
    AnimatedHero hero;
    // Boat is not among the kinds tested above. With no get-in for it he must stay standing, and
    // no event may reach the listeners.
    hero.animator.SetInteger("VehicleType", int(VehicleType::Boat));
    hero.animator.SetTrigger("GetIn");
    hero.Run(0.3f);
    EXPECT_TRUE(hero.In("Grounded"));
    EXPECT_TRUE(hero.events.calls.empty());
}

TEST(HeroStatesTest, ShootingMovesOnlyTheArmsOverTheWalk) {
    AnimatedHero hero;
    hero.animator.SetFloat("Forward", 0.25f);
    hero.Run(0.3f);
    hero.animator.SetBool("RangedWeaponShoot", true);
    hero.Run(0.3f);
    ASSERT_TRUE(hero.In("Shoot", 1));
    // Both layers are read at the same moment: layer 1 is shooting while the base layer has not
    // left its walk.
    EXPECT_TRUE(hero.In("Grounded")) << "the legs keep walking";
    // The shooting arm points ahead of the chest.
    const engine::Vector3 arm = hero.Bone("hand.R").position() - hero.Bone("shoulder.R").position();
    // Nothing has turned him, so his forward is still the world's z axis, and the hand must be
    // over 0.4 metres ahead of the shoulder. An arm hanging in the walk would fall short of that.
    EXPECT_GT(arm.z, 0.4f);
    hero.animator.SetBool("RangedWeaponShoot", false);
    hero.Run(0.4f);
    // The layer's empty state poses no bones, so the arms go back to following the walk from the
    // base layer.
    EXPECT_TRUE(hero.In("Empty", 1));
}

}  // namespace
}  // namespace content_test
