/*
 * Feeds the hero pad inputs frame by frame and checks the move state he ends up in, then what
 * hangs on that state: the camera set and the looping sprint shake. A last group measures how
 * walking scales the forward amount. Flight has two stages that the tests keep apart: the flying
 * flag flips while Fly is held, but the move state follows only on the frame after release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/effects/CameraEffects.h"
#include "support/HeroRig.h"

namespace {

using Game::Character::Player;
using testing_support::HeroPad;
using testing_support::HeroRig;
using MoveState = Player::MoveState;

// The defaults describe an unarmed hero on the ground who ends in Default, so the idle row needs
// only a name and an empty pad.
struct MoveStateCase {
    const char* name;
    HeroPad pad;
    bool pistol = false;
    bool flying = false;
    /// Feet height: above 0 the hero is falling when the state is chosen.
    float height = 0.f;
    MoveState expected = MoveState::Default;
};

class MoveStateTable : public ::testing::TestWithParam<MoveStateCase> {};

TEST_P(MoveStateTable, TheInputsOfAStepChooseTheState) {
    const MoveStateCase& c = GetParam();
    HeroRig rig({.height = c.height});
    if (c.pistol) {
        ASSERT_TRUE(rig.weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Ranged));
    }
    if (c.flying) rig.ToggleFlight();
    // Checked before the judged frame, because a toggle that failed would quietly turn a flight
    // row into a ground row.
    ASSERT_EQ(rig.player->IsFlying(), c.flying);
    rig.Frame(c.pad);
    EXPECT_EQ(rig.player->CurrentMoveState(), c.expected);
}

// Read together, the rows give the order of precedence: sprint over aim, aim over crouch. On foot,
// sprint and aim also need the ground, and aim needs the pistol; without them the state falls back
// to Default. In flight the same inputs give FlySprint and FlyAim, and holding Fly cancels a
// sprint.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveStateTable,
    ::testing::Values(
        MoveStateCase{"Idle", {}},
        MoveStateCase{"SprintOnTheGround", {.sprint = true}, false, false, 0.f, MoveState::Sprint},
        MoveStateCase{"SprintInTheAir", {.sprint = true}, false, false, 8.f, MoveState::Default},
        MoveStateCase{"SprintInFlight", {.sprint = true}, false, true, 0.f, MoveState::FlySprint},
        MoveStateCase{"AimWithAPistol", {.aim = true}, true, false, 0.f, MoveState::Aim},
        MoveStateCase{"AimWithAPistolInTheAir", {.aim = true}, true, false, 8.f, MoveState::Default},
        MoveStateCase{"AimInFlight", {.aim = true}, true, true, 0.f, MoveState::FlyAim},
        MoveStateCase{"AimWithFists", {.aim = true}, false, false, 0.f, MoveState::Default},
        MoveStateCase{"Crouch", {.crouch = true}, false, false, 0.f, MoveState::Crouch},
        MoveStateCase{"SprintBeatsAim", {.sprint = true, .aim = true}, true, false, 0.f, MoveState::Sprint},
        MoveStateCase{"AimBeatsCrouch", {.aim = true, .crouch = true}, true, false, 0.f, MoveState::Aim},
        MoveStateCase{"SprintWithFlyHeldIsNoSprint",
                      {.sprint = true, .fly = true},
                      false,
                      false,
                      0.f,
                      MoveState::Default},
        MoveStateCase{"FlightWithoutInput", {}, false, true, 0.f, MoveState::Fly}),
    [](const auto& info) { return std::string(info.param.name); });

/// Holds Fly (flight ability on) for some frames, then lets go.
struct FlyHoldCase {
    const char* name;
    // A frame lasts 20 ms, so 20 held frames make 400 ms.
    int heldFrames;
    int toggles;
    MoveState afterRelease;
};

class FlyToggle : public ::testing::TestWithParam<FlyHoldCase> {};

// The first held frame toggles and later toggles keep 300 ms apart. 60 ms gives one toggle, 400 ms
// gives two (at 0 and 300 ms) and 700 ms gives three (at 0, 300 and 600 ms). An odd count leaves
// the hero flying on release, an even one puts him back in Default.
TEST_P(FlyToggle, AHeldFlyInputTogglesAtMostEvery300MsAndAppliesOnRelease) {
    const FlyHoldCase& c = GetParam();
    HeroRig rig;
    rig.driver->UseSuperFly = true;
    int toggles = 0;
    for (int i = 0; i < c.heldFrames; ++i) {
        // Comparing the flag around each frame counts flips in both directions; its final value
        // alone could not tell two toggles from none.
        const bool before = rig.player->IsFlying();
        rig.Frame({.fly = true});
        if (rig.player->IsFlying() != before) ++toggles;
        EXPECT_EQ(rig.player->CurrentMoveState(), MoveState::Default)
            << "frame " << i << ": no change while held";
    }
    EXPECT_EQ(toggles, c.toggles);
    rig.Frame({});
    EXPECT_EQ(rig.player->CurrentMoveState(), c.afterRelease);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlyToggle,
                         ::testing::Values(FlyHoldCase{"ShortPress", 3, 1, MoveState::Fly},
                                           FlyHoldCase{"HeldFor400Ms", 20, 2, MoveState::Default},
                                           FlyHoldCase{"HeldFor700Ms", 35, 3, MoveState::Fly}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlyToggle, WithoutTheFlightAbilityFlyDoesNothing) {
    HeroRig rig;
    rig.Frames(3, {.fly = true});
    rig.Frame({});
    EXPECT_FALSE(rig.player->IsFlying());
}

// Crouch is held through three stages. While Fly is held too, the state stays Default; the release
// frame spends itself on the toggle and gives Fly; only the frame after that listens to the
// crouch.
TEST(FlyToggle, CrouchAndSprintAreIgnoredFromTheToggleUntilRelease) {
    HeroRig rig;
    rig.driver->UseSuperFly = true;
    rig.Frame({.fly = true});
    ASSERT_TRUE(rig.player->IsFlying());
    rig.Frame({.crouch = true, .fly = true});
    EXPECT_EQ(rig.player->CurrentMoveState(), MoveState::Default);
    rig.Frame({.crouch = true});
    EXPECT_EQ(rig.player->CurrentMoveState(), MoveState::Fly) << "the release step applies the toggle";
    rig.Frame({.crouch = true});
    EXPECT_EQ(rig.player->CurrentMoveState(), MoveState::Crouch);
}

// ---- Camera sets ----

TEST(MoveStateCamera, EachNewStateChoosesItsCameraSet) {
    // One rig passes through all the states in turn, so each set has to replace the one before it,
    // including from crouch straight to sprint.
    HeroRig rig;
    EXPECT_EQ(rig.CameraSet(), "Default");
    rig.Frame({.crouch = true});
    EXPECT_EQ(rig.CameraSet(), "Crouch");
    rig.Frame({.sprint = true});
    EXPECT_EQ(rig.CameraSet(), "Sprint");
    rig.Frame({});
    EXPECT_EQ(rig.CameraSet(), "Default");
    rig.ToggleFlight();
    EXPECT_EQ(rig.CameraSet(), "SuperFly");
    rig.Frame({.sprint = true});
    EXPECT_EQ(rig.CameraSet(), "SuperFlySprint");
}

TEST(MoveStateCamera, AStateKeptDoesNotChooseItsSetAgain) {
    HeroRig rig;
    rig.Frame({.crouch = true});
    ASSERT_EQ(rig.CameraSet(), "Crouch");
    // Something else (a camera trigger volume) picks a set; the state stays and so does that set.
    rig.camera->GetCurrentCameraMode()->SetCameraConfigMode("WallClimb");
    // Choosing the set on every frame, and not just on a change of state, would overwrite
    // WallClimb here.
    rig.Frames(3, {.crouch = true});
    EXPECT_EQ(rig.CameraSet(), "WallClimb");
}

TEST(MoveStateCamera, TheSprintShakeLoopsFromEnteringSprintUntilLeavingIt) {
    HeroRig rig;
    rig.Frame({.sprint = true});
    Game::Character::CameraEffect* shake =
        rig.effects->Create(Game::Character::CameraEffects::Type::SprintShake);
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->Playing());
    EXPECT_TRUE(shake->Loop);
    // Ten frames make 0.2 s, enough for the timeout to pass 0.1; a restart on each sprinting frame
    // would hold it near zero.
    rig.Frames(10, {.sprint = true});
    EXPECT_TRUE(shake->Playing());
    EXPECT_GT(shake->timeout, 0.1f) << "staying in the sprint does not restart the shake";
    rig.Frame({.crouch = true});
    EXPECT_FALSE(shake->Playing());
}

// ---- Walk factor ----

struct WalkCase {
    const char* name;
    bool walkByDefault;
    bool walkInput;
    float factor;
};

class WalkFactor : public ::testing::TestWithParam<WalkCase> {};

// The two flags cancel each other: the move is halved when exactly one of them is set and stays
// full when both or neither are. The result is a ratio to the same hero's running amount, so the
// test does not depend on the absolute speed.
TEST_P(WalkFactor, TheWalkInputHalvesTheMoveUnlessWalkingIsTheDefault) {
    const WalkCase& c = GetParam();
    HeroRig rig;
    rig.Frames(25, {.move = {0.f, 1.f}});
    const float running = rig.driver->GetForwardAmount();
    // The running amount is the divisor below, so zero has to be ruled out first.
    ASSERT_GT(running, 0.f);
    rig.player->WalkByDefault = c.walkByDefault;
    // Another 25 frames of steady input let the amount settle before it is compared to within
    // 0.001.
    rig.Frames(25, {.move = {0.f, 1.f}, .walk = c.walkInput});
    EXPECT_NEAR(rig.driver->GetForwardAmount() / running, c.factor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkFactor,
                         ::testing::Values(WalkCase{"Run", false, false, 1.f},
                                           WalkCase{"Walk", false, true, 0.5f},
                                           WalkCase{"WalkByDefault", true, false, 0.5f},
                                           WalkCase{"RunWhileWalkingByDefault", true, true, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
