// The hero's super flight and glide in the city, played through the on-screen controls: the
// Fly buttons start and stop the flight and rest for their cooldown, the flight slides along a
// building's wall, sprints along the camera's view and keeps its nose up over the lake, and a
// fall from a roof glides with the fly camera.
#include "BuildingWall.h"
#include "HeroInCity.h"
#include "camera/modes/CameraMode.h"
#include "content/world/City.h"
#include "engine/input/VirtualInput.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using L = content::CityLayout;

class HeroFlying : public HeroInCity {
  protected:
    // The Fly buttons of the on-foot and the flight panels.
    static constexpr Button kFlyOnFoot{5, {780.f, 400.f}};
    static constexpr Button kFlyInFlight{6, {880.f, 80.f}};

    HeroFlying() : wall(NearestBuildingWall(rig.world)) {
        setUpDrag = body->drag();
        driver->StartSuperFlyEvent.Add([this] { ++starts; });
        driver->StopSuperFlyEvent.Add([this] { ++stops; });
        // The fly buttons rest for their cooldown from the start of the game.
        Run(0.5f);
    }

    /// Taps a button: down for a few frames, then up.
    void Tap(const Button& button) {
        Press(button);
        Frame();
        Release(button);
    }
    std::string CameraSet() const {
        Game::Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode();
        Game::Character::Config::Config* table = mode ? mode->Configuration() : nullptr;
        return table ? table->GetCurrentMode() : std::string();
    }
    bool FlyButtonsShown() const {
        for (const auto& button : driver->FlyInputs)
            if (!button || !button->activeSelf()) return false;
        return !driver->FlyInputs.empty();
    }
    /// Nose-down pitch of the body, degrees (negative: nose up).
    float Pitch() const {
        const float x = engine::EulerAngles(hero->transform().rotation()).x;
        return x > 180.f ? x - 360.f : x;
    }

    /// Drags a finger across the look pad by `pixels` over a few frames: the camera turns.
    void Look(Vector2 pixels) {
        constexpr int kLookFinger = 7;
        const Vector2 from{1000.f, 450.f};
        rig.script.PressFinger(kLookFinger, from);
        Frame();
        for (int i = 1; i <= 20; ++i) {
            rig.script.MoveFinger(kLookFinger, from + pixels * (float(i) / 20.f));
            Frame();
        }
        rig.script.ReleaseFinger(kLookFinger);
        Frame();
    }
    /// Starts the flight with the on-foot panel's Fly button.
    void TakeOff() {
        Tap(kFlyOnFoot);
        Run(0.1f);
    }
    static void Sprint(bool held) {
        if (held)
            engine::VirtualInput::Current().PressButton("Sprint");
        else
            engine::VirtualInput::Current().ReleaseButton("Sprint");
    }

    BuildingWall wall;
    float setUpDrag = 0.f;
    int starts = 0, stops = 0;
};

TEST_F(HeroFlying, TheFlyButtonStartsTheFlightWhichTheFlightPanelsFlyButtonStopsAfterItsCooldown) {
    TakeOff();
    ASSERT_TRUE(driver->IsSuperFlying());
    EXPECT_TRUE(player->IsFlying());
    EXPECT_EQ(body->drag(), 1.f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(FlyButtonsShown()) << "the fly buttons rest for their cooldown";
    EXPECT_EQ(CameraSet(), "SuperFly");
    // The button went away under the finger: the flight must not switch itself off and on.
    Run(driver->FlyInputsCD);
    EXPECT_TRUE(driver->IsSuperFlying());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(FlyButtonsShown()) << "back after the cooldown";

    Tap(kFlyInFlight);
    Run(0.1f);
    EXPECT_FALSE(driver->IsSuperFlying());
    EXPECT_FALSE(player->IsFlying());
    EXPECT_EQ(body->drag(), setUpDrag);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    Run(0.5f);
    EXPECT_TRUE(driver->AnimOnGround) << "back on his feet";
}

TEST_F(HeroFlying, WithoutTheStickTheFlightDriftsToAStopThroughItsDrag) {
    Place({0.f, 10.f, 0.f});
    TakeOff();
    HoldStick({0.f, 1.f});
    Run(1.f);
    const float cruising = glm::length(body->velocity());
    ASSERT_GT(cruising, 5.f);
    ReleaseStick();
    Run(0.2f);  // the stick's thumb is back in the middle
    const float before = glm::length(body->velocity());
    ASSERT_GT(before, 0.1f) << "still drifting";
    Frame();
    const float after = glm::length(body->velocity());
    EXPECT_NEAR(after / before, 1.f / (1.f + 1.f * kStep), 1e-3f) << "slowed by a drag of 1 alone";
    Run(3.f);
    EXPECT_LT(glm::length(body->velocity()), 0.1f * cruising);
}

TEST_F(HeroFlying, FlyingForwardIntoABuildingHeSlidesAlongItsWall) {
    ASSERT_NE(wall.building, nullptr);
    ASSERT_GT(wall.halfWidth, 5.f);
    Place(wall.At(4.f, 6.f, -wall.halfWidth + 2.f), -wall.normal);
    TakeOff();
    Look({120.f, 0.f});  // the camera looks along the wall at about 45 degrees
    const Vector3 view = camera->ViewCamera->transform().forward();
    ASSERT_GT(glm::dot(view, wall.Side()), 0.5f);
    ASSERT_GT(glm::dot(view, -wall.normal), 0.5f);
    HoldStick({0.f, 1.f});
    int frames = 0;
    while (!driver->FlyNearWalls() && frames++ < 100) Frame();
    ASSERT_TRUE(driver->FlyNearWalls())
        << "he reached the wall, " << glm::dot(Position() - wall.foot, wall.normal);
    const Vector3 from = Position();
    Run(0.5f);
    EXPECT_TRUE(driver->FlyNearWalls());
    EXPECT_EQ(driver->TurnAnimMult(), -1) << "the turn animation is mirrored";
    EXPECT_EQ(CameraSet(), "SuperFlyNearWalls");
    const Vector3 moved = Position() - from;
    EXPECT_GT(glm::dot(moved, wall.Side()), 2.f) << "along the wall";
    EXPECT_GT(glm::dot(Position() - wall.foot, wall.normal), 0.f) << "never into it";
}

/// How the hero flies at a wall he faces head on, the camera behind him looking at it.
struct HeadOn {
    const char* name;
    bool sprint;
};

class HeroFlyingAtAWall : public HeroFlying, public ::testing::WithParamInterface<HeadOn> {};

// Held against the wall by the stick he must not hang there hovering: with too little of his
// way left along the face, he rises up the wall and over the roof, and flies on.
TEST_P(HeroFlyingAtAWall, FlyingHeadOnIntoAWallHeRisesUpItsFaceAndOverTheRoof) {
    ASSERT_NE(wall.building, nullptr);
    ASSERT_GT(wall.top, 8.f);
    // The flight item that keeps crashes from knocking him down: a sprint into the wall is a
    // push against it, not a fall.
    driver->RDCollInvulOnFly = true;
    Place(wall.At(6.f, 5.f), -wall.normal);
    TakeOff();
    Run(0.5f);
    Sprint(GetParam().sprint);
    HoldStick({0.f, 1.f});
    auto out = [&] { return glm::dot(Position() - wall.foot, wall.normal); };
    bool overTheRoof = false;
    for (int i = 0; i < 400 && !overTheRoof; ++i) {
        Frame();
        const bool belowTheRoof = Position().y < wall.top - 1.f;  // his feet round the edge
        ASSERT_TRUE(!belowTheRoof || out() > 0.f) << "never into the building";
        overTheRoof = out() < -1.f && Position().y > wall.top - 0.5f;
    }
    Sprint(false);
    EXPECT_TRUE(overTheRoof) << "up the face and over the roof's edge, at " << Position().y << " " << out();
    EXPECT_TRUE(driver->IsSuperFlying());
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeroFlyingAtAWall,
                         ::testing::Values(HeadOn{"Cruising", false}, HeadOn{"Sprinting", true}),
                         testing_support::ByName{});

TEST_F(HeroFlying, SprintingHighUpHeFliesAlongHisNoseAtTheSprintSpeed) {
    Place({0.f, 30.f, 0.f});
    TakeOff();
    Sprint(true);
    HoldStick({0.f, 1.f});
    Run(1.f);
    const Vector3 v = body->velocity();
    EXPECT_NEAR(glm::length(v), driver->SuperFlySprintSpeed, 0.1f * driver->SuperFlySprintSpeed);
    EXPECT_GT(glm::dot(glm::normalize(v), hero->transform().forward()), 0.99f);
    EXPECT_EQ(CameraSet(), "SuperFlySprint");
    Sprint(false);
}

struct PitchCase {
    const char* name;
    /// Where he flies: above the street or the lake, just over the surface.
    Vector3 at;
    /// Look pad drag, pixels: down pitches the camera down.
    float lookDown;
    bool noseUp;
    /// The surface he skims: the street, or the lake's water that draws him down to it.
    float surface;
};

/// Just above the crossing of the middle streets, and just above the middle of the lake.
constexpr Vector3 kStreet{0.f, 0.05f, 0.f};
constexpr Vector3 kLake{104.f, L::WaterSurfaceHeight + 0.1f, -104.f};

class HeroFlyingLow : public HeroFlying, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(HeroFlyingLow, NearTheGroundOrWaterASprintNeverDivesMoreThanFiveDegreesButMayClimb) {
    const PitchCase& c = GetParam();
    Place(c.at);
    TakeOff();
    Look({0.f, -c.lookDown});
    Place(c.at);  // at rest where the flight began
    Sprint(true);
    HoldStick({0.f, 1.f});
    float lowest = 1e9f, steepest = -1e9f, upmost = 1e9f;
    for (int i = 0; i < 20; ++i) {
        Frame();
        lowest = std::min(lowest, Position().y);
        steepest = std::max(steepest, Pitch());
        upmost = std::min(upmost, Pitch());
    }
    Sprint(false);
    EXPECT_LE(steepest, driver->MaxAngleNearTheGround + 0.01f);
    if (c.noseUp) {
        EXPECT_LT(upmost, -5.f) << "nose up, where he looks";
    }
    EXPECT_GT(lowest, c.surface - 0.05f) << "a forward push never dives";
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, HeroFlyingLow,
    ::testing::Values(PitchCase{"StreetLookingDown", kStreet, 150.f, false, 0.f},
                      PitchCase{"StreetLookingUp", kStreet, -150.f, true, 0.f},
                      PitchCase{"LakeLookingDown", kLake, 150.f, false, L::WaterSurfaceHeight},
                      PitchCase{"LakeLookingUp", kLake, -150.f, true, L::WaterSurfaceHeight}),
    [](const auto& info) { return std::string(info.param.name); });

struct FallCase {
    const char* name;
    /// True: off the roof's edge, over the street; false: from this height above the street.
    bool fromTheRoof;
    float height;
    bool glides;
};

class HeroFalling : public HeroFlying, public ::testing::WithParamInterface<FallCase> {};

TEST_P(HeroFalling, AFallFromARoofGlidesWithTheFlyCameraButALowOneDoesNot) {
    const FallCase& c = GetParam();
    ASSERT_GT(wall.top, 11.f) << "a roof high enough to glide from";
    // Stepped off the edge, facing away from the building.
    Place(wall.At(2.f, c.fromTheRoof ? wall.top : c.height), wall.normal);
    bool glided = false;
    Run(0.1f);  // off the ground
    for (int i = 0; i < 150 && !glided && !driver->AnimOnGround; ++i) {
        Frame();
        glided = driver->IsGliding();
    }
    EXPECT_EQ(glided, c.glides);
    if (!c.glides) return;
    Game::Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Type(), Game::Character::Modes::Type::Fly);
    EXPECT_TRUE(animator->GetBool("Gliding"));
    for (int i = 0; i < 300 && !driver->AnimOnGround; ++i) Frame();
    Run(0.2f);
    EXPECT_FALSE(driver->IsGliding());
    EXPECT_EQ(camera->GetCurrentCameraMode(), camera->ActivateModeOnStart.Get())
        << "landed, the camera is back";
}

INSTANTIATE_TEST_SUITE_P(Falls, HeroFalling,
                         ::testing::Values(FallCase{"OffTheRoof", true, 0.f, true},
                                           FallCase{"FromSixMetres", false, 6.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
