// Gliding and super flight on the hero's body: the flight's start and stop with its drag,
// protections and events, what Reset and a removed flight item give back, the fly buttons'
// cooldown, the pitch near the ground, and the glide of a fast fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationControllerRig.h"
#include "camera/modes/CameraMode.h"
#include "engine/physics/BoxCollider.h"
#include "support/HeroRig.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

using engine::Vector3;
using testing_support::HeroRig;

/// The hero of the rig with his flight's events counted.
struct FlyingHero {
    explicit FlyingHero(HeroRig::Options options = {}) : rig(options) {
        // The drag is read before a flight can change it, as the value a stop has to restore. The
        // callbacks below capture this object's address, so it must stay where it was built.
        setUpDrag = rig.body->drag();
        rig.driver->StartSuperFlyEvent.Add([this] { ++starts; });
        rig.driver->StopSuperFlyEvent.Add([this] { ++stops; });
    }
    /// Switches flight on or off through the Fly input, then waits out the player's toggle delay.
    void Toggle() {
        rig.ToggleFlight();
        rig.Frames(20);
    }
    bool CollInvul() const { return rig.player->RDCollInvul(); }
    bool ExpInvul() const { return rig.player->RDExpInvul(); }

    HeroRig rig;
    float setUpDrag = 0.f;
    int starts = 0, stops = 0;
};

struct ProtectionCase {
    const char* name;
    bool collisions;
    bool explosions;
};

class FlightStartStop : public ::testing::TestWithParam<ProtectionCase> {};

TEST_P(FlightStartStop, TheFlightTakesItsDragAndProtectionsAndGivesThemBackAtTheStop) {
    const ProtectionCase& c = GetParam();
    FlyingHero hero;
    hero.rig.driver->RDCollInvulOnFly = c.collisions;
    hero.rig.driver->RDExpInvulOnFly = c.explosions;
    ASSERT_NE(hero.setUpDrag, 1.f) << "the set-up drag must differ from the flight's to show";

    hero.Toggle();
    ASSERT_TRUE(hero.rig.driver->IsSuperFlying());
    EXPECT_EQ(hero.rig.body->drag(), 1.f);
    // Expected protection equals the flag, so the cases with just one flag set would catch the two
    // being swapped.
    EXPECT_EQ(hero.CollInvul(), c.collisions);
    EXPECT_EQ(hero.ExpInvul(), c.explosions);
    EXPECT_EQ(hero.starts, 1);
    EXPECT_EQ(hero.stops, 0);

    hero.Toggle();
    EXPECT_FALSE(hero.rig.driver->IsSuperFlying());
    EXPECT_EQ(hero.rig.body->drag(), hero.setUpDrag);
    EXPECT_FALSE(hero.CollInvul());
    EXPECT_FALSE(hero.ExpInvul());
    EXPECT_EQ(hero.starts, 1);
    EXPECT_EQ(hero.stops, 1);
    // A dot product above 0.999 means his up axis is within about 2.6 degrees of vertical.
    EXPECT_GT(glm::dot(hero.rig.hero->transform().up(), Vector3(0.f, 1.f, 0.f)), 0.999f) << "upright again";
}

INSTANTIATE_TEST_SUITE_P(Protections, FlightStartStop,
                         ::testing::Values(ProtectionCase{"None", false, false},
                                           ProtectionCase{"Collisions", true, false},
                                           ProtectionCase{"Explosions", false, true},
                                           ProtectionCase{"Both", true, true}),
                         testing_support::ByName{});

TEST(FlightProtections, AResetDuringTheFlightDoesNotKeepAProtectionAfterTheFlight) {
    FlyingHero hero;
    hero.rig.driver->RDCollInvulOnFly = true;
    hero.rig.driver->RDExpInvulOnFly = true;
    hero.Toggle();
    // Reset runs with the protection already active. If the flight took that state for the one to
    // restore, the stop would leave him protected on foot.
    hero.rig.driver->Reset();
    ASSERT_TRUE(hero.rig.driver->IsSuperFlying()) << "he is still in fly mode: the flight goes on";
    EXPECT_TRUE(hero.CollInvul());
    hero.Toggle();
    ASSERT_FALSE(hero.rig.driver->IsSuperFlying());
    EXPECT_FALSE(hero.CollInvul()) << "a knock-down by collision must work again on foot";
    EXPECT_FALSE(hero.ExpInvul());
}

TEST(FlightProtections, AFlagSwitchedOffDuringTheFlightStillGivesBackWhatTheStartTook) {
    FlyingHero hero;
    hero.rig.driver->RDCollInvulOnFly = true;
    hero.Toggle();
    ASSERT_TRUE(hero.CollInvul());
    // The stop has to go by what the start took and not by the current flag, which no longer asks
    // for the protection.
    hero.rig.driver->RDCollInvulOnFly = false;
    hero.Toggle();
    EXPECT_FALSE(hero.CollInvul());
}

TEST(FlightItem, TakingTheFlightAwayEndsItWithItsStopSteps) {
    FlyingHero hero;
    hero.rig.driver->RDCollInvulOnFly = true;
    hero.rig.driver->RDExpInvulOnFly = true;
    hero.Toggle();
    ASSERT_TRUE(hero.rig.driver->IsSuperFlying());

    // What the flight item does when it is removed.
    hero.rig.driver->UseSuperFly = false;
    // Reset alone lets a flight go on while UseSuperFly is set; clearing it first is what makes
    // the flight end here, with the stop event raised once.
    hero.rig.driver->Reset();
    hero.rig.Frames(10);
    EXPECT_FALSE(hero.rig.driver->IsSuperFlying());
    EXPECT_EQ(hero.rig.body->drag(), hero.setUpDrag);
    EXPECT_FALSE(hero.CollInvul());
    EXPECT_FALSE(hero.ExpInvul());
    EXPECT_EQ(hero.stops, 1);
}

// ---- Fly buttons ----

struct FlyButtons : ::testing::Test {
    // The driver's own button list is replaced by two objects that start out shown. The closing
    // wait matters: without it the first toggle would fall inside the cooldown and leave both
    // buttons as they were.
    FlyButtons() {
        hero.rig.driver->FlyInputs.clear();
        for (const char* name : {"FlyOnFoot", "FlyInFlight"}) {
            buttons.push_back(&hero.rig.world.CreateObject(name));
            hero.rig.driver->FlyInputs.emplace_back(buttons.back());
        }
        // The buttons' cooldown counts from the start of the game.
        hero.rig.Frames(60);
    }
    bool Shown(int i) const { return buttons[std::size_t(i)]->activeSelf(); }

    FlyingHero hero;
    std::vector<engine::GameObject*> buttons;
};

TEST_F(FlyButtons, AToggleWithinTheCooldownLeavesTheButtonsWhileTheFlightStillStops) {
    // Both buttons start shown, so one inversion hides both; a second inversion would show them
    // again and fail the checks after the next toggle.
    hero.Toggle();
    ASSERT_TRUE(hero.rig.driver->IsSuperFlying());
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));

    hero.Toggle();  // 0.46 s after the first toggle
    EXPECT_FALSE(hero.rig.driver->IsSuperFlying());
    EXPECT_FALSE(Shown(0)) << "no second toggle within the cooldown";
    EXPECT_FALSE(Shown(1));

    // Nothing toggles during this wait, so the buttons come back by time alone.
    hero.rig.Frames(30);  // past the cooldown of the first toggle
    EXPECT_TRUE(Shown(0)) << "the buttons come back after the cooldown";
    EXPECT_TRUE(Shown(1));
}

TEST_F(FlyButtons, AfterTheCooldownEachToggleInvertsTheButtons) {
    // With one button shown and one hidden, inverting swaps them; setting both to the same state
    // would fail here.
    buttons[1]->SetActive(false);  // the flight panel's button, hidden on foot
    hero.Toggle();
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
}

struct ListCase {
    const char* name;
    std::size_t entries;
};

class FlyButtonsMissing : public ::testing::TestWithParam<ListCase> {};

TEST_P(FlyButtonsMissing, AFlightWithoutButtonsFliesAndSaysOnceWhatIsMissing) {
    testing_support::LogCapture log;
    FlyingHero hero;
    // Zero entries gives an empty list, two gives entries that refer to no object; neither may
    // stop the flight.
    hero.rig.driver->FlyInputs.assign(GetParam().entries, nullptr);
    hero.rig.Frames(60);
    hero.Toggle();
    EXPECT_TRUE(hero.rig.driver->IsSuperFlying());
    hero.Toggle();
    EXPECT_FALSE(hero.rig.driver->IsSuperFlying());
    int said = 0;
    // The comparison adds 1 for a line that mentions the list. Two toggles and up to two empty
    // entries still have to end in a single line.
    for (const std::string& line : log.Lines()) said += line.find("FlyInputs") != std::string::npos;
    EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, FlyButtonsMissing,
                         ::testing::Values(ListCase{"Empty", 0}, ListCase{"TwoEmptyEntries", 2}),
                         testing_support::ByName{});

// ---- Pitch ----

/// After the flight has started through the player, a pilot flies him with chosen inputs.
struct PilotedFlight {
    explicit PilotedFlight(float height) : hero(HeroRig::Options{.height = height}) {
        // The order matters: the toggle goes through the player, so the player is disabled after
        // it. From then on the pilot's input is the one that steers the driver.
        hero.Toggle();
        hero.rig.player->SetEnabled(false);
        pilot = &hero.rig.hero->AddComponent<locomotion_test::Pilot>();
        pilot->driver = hero.rig.driver;
    }
    /// Looks along `degrees` above (positive) or below the hero's heading.
    void LookAt(float degrees) {
        const float r = glm::radians(degrees);
        // The heading is flattened first, because his forward axis tilts with his pitch; without
        // that the look angle would be added to the tilt he already has. At 30 degrees the point
        // lies 86.6 ahead and 50 above him.
        const Vector3 heading = hero.rig.hero->transform().forward();
        Vector3 flat{heading.x, 0.f, heading.z};
        flat = glm::normalize(flat);
        pilot->input.lookPos = hero.rig.hero->transform().position() +
                               (flat * std::cos(r) + Vector3(0.f, std::sin(r), 0.f)) * 100.f;
    }
    /// Nose-down pitch of the body, degrees (negative: nose up).
    float Pitch() const {
        // Angles past 180 are turned negative, so 330 becomes -30, a nose raised by 30 degrees.
        const float x = engine::EulerAngles(hero.rig.hero->transform().rotation()).x;
        return x > 180.f ? x - 360.f : x;
    }

    FlyingHero hero;
    locomotion_test::Pilot* pilot = nullptr;
};

struct PitchCase {
    const char* name;
    float height;
    /// Where he looks, degrees above the horizon.
    float look;
    // Expected pitch, counted nose-down, so its sign is opposite to that of `look`.
    float pitch;
};

class FlightPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(FlightPitch, SprintingHeTurnsHisNoseToTheLookPointButDivesNoMoreThanFiveDegreesNearTheGround) {
    const PitchCase& c = GetParam();
    PilotedFlight flight(c.height);
    ASSERT_TRUE(flight.hero.rig.driver->IsSuperFlying());
    flight.pilot->input.sprint = true;
    // The look point is set anew on each frame because he keeps moving, and the angle to a fixed
    // point would change as he neared it.
    for (int i = 0; i < 20; ++i) {
        flight.LookAt(c.look);
        flight.hero.rig.Frame({});
    }
    EXPECT_NEAR(flight.Pitch(), c.pitch, 0.5f);
}

// Looking 30 degrees down gives a pitch of 5 near the ground and the full 30 from a height of 40;
// looking up is not limited at the low height.
INSTANTIATE_TEST_SUITE_P(Looks, FlightPitch,
                         ::testing::Values(PitchCase{"DownNearTheGroundIsClampedToFive", 0.f, -30.f, 5.f},
                                           PitchCase{"UpNearTheGroundKeepsTheNoseUp", 0.f, 30.f, -30.f},
                                           PitchCase{"SlightlyUpNearTheGroundKeepsTheNoseUp", 0.f, 10.f,
                                                     -10.f},
                                           PitchCase{"DownHighUpDives", 40.f, -30.f, 30.f}),
                         testing_support::ByName{});

// ---- Gliding ----

struct GlideCase {
    const char* name;
    /// A box under the hero with its top this far below his start; none at 0.
    float roofBelow;
    bool trigger;
    bool glides;
};

class Glide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(Glide, AFastFallGlidesWithTheFlyCameraWhenNoSolidGroundIsWithinFiveMetres) {
    const GlideCase& c = GetParam();
    constexpr float kStart = 40.f;
    HeroRig rig({.height = kStart});
    if (c.roofBelow > 0.f) {
        engine::GameObject& roof = rig.world.CreateObject("Roof");
        roof.SetLayer(HeroRig::kFloorLayer);
        // The box is 10 high, so its centre sits 5 under its top: for 9 below a start of 40 the
        // centre is at 26 and the top at 31.
        roof.transform().SetPosition({0.f, kStart - c.roofBelow - 5.f, 0.f});
        auto& box = roof.AddComponent<engine::BoxCollider>();
        box.SetSize({40.f, 10.f, 40.f});
        box.SetTrigger(c.trigger);
    }
    bool glided = false, slowGlide = false;
    // The loop ends on the first gliding frame, so the fall speed is judged at the moment the
    // glide begins. Falling has a negative y, and a value above -10 means he is too slow.
    for (int i = 0; i < 75 && !glided; ++i) {
        rig.Frame({});
        glided = rig.driver->IsGliding();
        slowGlide = slowGlide || (glided && rig.body->velocity().y > -10.f);
    }
    EXPECT_EQ(glided, c.glides);
    EXPECT_FALSE(slowGlide) << "no glide at 10 m/s or slower";
    if (!c.glides) return;
    Game::Character::Modes::CameraMode* mode = rig.camera->GetCurrentCameraMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Type(), Game::Character::Modes::Type::Fly);
    // Gliding he goes forward at the glide speed.
    rig.Frames(5);
    // Sinking is left out of the speed: the length is taken over x and z alone.
    const Vector3 v = rig.body->velocity();
    EXPECT_NEAR(glm::length(Vector3(v.x, 0.f, v.z)), rig.driver->superheroAirSpeed, 0.3f);
}

// The two roof cases share the same box and differ in the trigger flag, so the glide in the last
// case shows that a trigger volume does not count as ground.
INSTANTIATE_TEST_SUITE_P(Grounds, Glide,
                         ::testing::Values(GlideCase{"FreeFall", 0.f, false, true},
                                           GlideCase{"RoofWithinReach", 9.f, false, false},
                                           GlideCase{"TriggerVolumeWithinReach", 9.f, true, true}),
                         testing_support::ByName{});

TEST(GlideLanding, LandingEndsTheGlideAndTheCameraReturnsToItsStartMode) {
    // High enough to glide, low enough to land unhurt.
    HeroRig rig({.height = 12.f});
    // Both loops have a frame limit, so a missing glide or landing cannot hang the test.
    for (int i = 0; i < 75 && !rig.driver->IsGliding(); ++i) rig.Frame({});
    ASSERT_TRUE(rig.driver->IsGliding());
    for (int i = 0; i < 200 && !rig.driver->AnimOnGround; ++i) rig.Frame({});
    rig.Frames(3);
    EXPECT_FALSE(rig.driver->IsGliding());
    ASSERT_FALSE(rig.player->Dead);
    EXPECT_EQ(rig.camera->GetCurrentCameraMode(), rig.camera->ActivateModeOnStart.Get());
}

}  // namespace
