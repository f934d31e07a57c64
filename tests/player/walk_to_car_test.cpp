/*
 * Runs the hero's walk to a car frame by frame and checks whether it has ended, by time, by
 * distance or by the stick. Each case starts the walk by setting the player's fields directly,
 * feeds the same pad input every frame, and reads the flag and timer at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "support/HeroRig.h"

namespace {

using testing_support::HeroPad;
using testing_support::HeroRig;

struct WalkToCarCase {
    const char* name;
    /// The car's speed, m/s.
    float carSpeed;
    /// The car's distance from the hero, metres.
    float distance;
    /// The stick is touched while walking.
    bool stick;
    float seconds;
    bool stillWalking;
    /// The walk timer afterwards is held at 0.
    bool timerHeld;
};

class WalkToCar : public ::testing::TestWithParam<WalkToCarCase> {};

TEST_P(WalkToCar, TheWalkToTheDoorEndsByTimeoutDistanceOrTheStick) {
    const WalkToCarCase& c = GetParam();
    HeroRig rig;
    engine::GameObject& car = rig.world.CreateObject("Car");
    car.transform().SetPosition({c.distance, 5.f, 0.f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    // Without gravity the car keeps its height, and its set speed alone moves it.
    body.SetUseGravity(false);
    car.AddComponent<engine::BoxCollider>().SetSize({1.f, 1.f, 1.f});
    body.SetVelocity({0.f, 0.f, c.carSpeed});
    rig.interactions->LastDrivableVehicle = &car;
    rig.player->MoveToCar = true;
    rig.player->CarToMove = &car.transform();

    const HeroPad pad{.move = c.stick ? engine::Vector2{0.f, 1.f} : engine::Vector2{0.f}};
    // Adding 0.5 rounds to the nearest frame; a quotient just under a whole number would otherwise
    // lose one.
    for (int i = 0; i < int(c.seconds / HeroRig::kStep + 0.5f); ++i) rig.Frame(pad);
    EXPECT_EQ(rig.player->MoveToCar, c.stillWalking);
    // False means the timer is not checked, not that it must differ from 0.
    if (c.timerHeld) {
        EXPECT_FLOAT_EQ(rig.player->MoveToCarTimer, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkToCar,
    ::testing::Values(WalkToCarCase{"SlowCarBeforeTheTimeout", 0.f, 5.f, false, 9.f, true, false},
                      WalkToCarCase{"SlowCarAfterTheTimeout", 0.f, 5.f, false, 10.1f, false, true},
                      WalkToCarCase{"FastCarHoldsTheTimer", 8.f, 5.f, false, 1.f, true, true},
                      WalkToCarCase{"CarTooFarAway", 0.f, 16.f, false, 0.1f, false, true},
                      WalkToCarCase{"TheStickTakesOver", 0.f, 5.f, true, 0.1f, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
