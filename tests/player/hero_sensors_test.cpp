/*
 * Tests three parts of the hero in a running world: the sensor sphere that sorts nearby vehicles
 * into lists, the particle effect driven by the flight events, and the component that rests the
 * cape's cloth after an enabling. The first two groups build on a HeroRig and read results from
 * its interactions, driver and player, while the cape tests need only a bare TestWorld. Each test
 * arranges its scene and then steps frames, because sensing, component starts and the cloth's
 * frame count advance with the steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "player/CharacterSensor.h"
#include "player/CloakResetter.h"
#include "player/VFXTriggerableOnFly.h"
#include "support/HeroRig.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "vehicles/DrivableVehicle.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Vehicle::DrivableVehicle;
using testing_support::HeroRig;

// ---------------------------------------------------------------- the character sensor

/// The hero with his sensor sphere, and vehicles parked beside him.
struct CharacterSensorTest : ::testing::Test {
    HeroRig rig;

    CharacterSensorTest() {
        GameObject& sensor = rig.hero->CreateChild("CharacterSensor");
        sensor.SetLayer(2);
        auto& sphere = sensor.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        // At x = 2.5 a car's hull, 1.8 wide, has its near side at x = 1.6 and so reaches into the
        // sphere. At z = 8 the hull, 4 long, begins at z = 6 and stays out of reach.
        sphere.SetRadius(2.5f);
        sphere.SetCenter({0.f, 1.f, 0.f});
        sensor.AddComponent<Game::Character::CharacterSensor>();
    }
    /// A parked car whose body is a child of the vehicle's object, as a vehicle's colliders are.
    DrivableVehicle& Car(Vector3 at) {
        // The collider sits on the child and DrivableVehicle on the parent, so a touched hull has
        // to be traced up to its vehicle before it can be listed.
        GameObject& car = rig.world.CreateObject("Car");
        car.transform().SetPosition(at);
        GameObject& hull = car.CreateChild("Hull");
        hull.transform().SetLocalPosition({0.f, 0.8f, 0.f});
        hull.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.4f, 4.f});
        return car.AddComponent<DrivableVehicle>();
    }
    // Exactly one match is required, so a vehicle listed twice fails just as a missing one does.
    static bool Holds(const std::vector<engine::Ref<DrivableVehicle>>& list, const DrivableVehicle& vehicle) {
        return std::count_if(list.begin(), list.end(),
                             [&](const auto& ref) { return ref.Get() == &vehicle; }) == 1;
    }
};

TEST_F(CharacterSensorTest, TwoCarsBesideTheHeroAreBothCandidatesOnceEach) {
    DrivableVehicle& left = Car({-2.5f, 0.f, 0.f});
    DrivableVehicle& right = Car({2.5f, 0.f, 0.f});
    // The crate lies inside the sphere but carries no DrivableVehicle; the list size of 2 shows
    // that plain colliders are left out.
    GameObject& crate = rig.world.CreateObject("Crate");
    crate.transform().SetPosition({0.f, 0.5f, 1.5f});
    crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    rig.Frames(5);
    EXPECT_EQ(rig.interactions->nearestVehicles.size(), 2u);
    EXPECT_TRUE(Holds(rig.interactions->nearestVehicles, left));
    EXPECT_TRUE(Holds(rig.interactions->nearestVehicles, right));
    EXPECT_TRUE(rig.interactions->vehiclesWithObstacles.empty());
}

TEST_F(CharacterSensorTest, SwitchedOffItReportsNothing) {
    // Switched off before the car exists, so no contact can have been noted earlier.
    rig.hero->GetComponentInChildren<Game::Character::CharacterSensor>()->SetEnabled(false);
    Car({2.5f, 0.f, 0.f});
    rig.Frames(3);
    EXPECT_TRUE(rig.interactions->nearestVehicles.empty());
}

// The target is beyond the sphere, so both lists speak only of the parked car. The walk is set up
// before the first frame; otherwise that car could first be filed as a candidate.
TEST_F(CharacterSensorTest, WhileTheHeroWalksToACarTheOthersAreObstacles) {
    DrivableVehicle& target = Car({0.f, 0.f, 8.f});
    DrivableVehicle& parked = Car({2.5f, 0.f, 0.f});
    rig.interactions->LastDrivableVehicle = &target.gameObject();
    rig.player->MoveToCar = true;
    rig.player->CarToMove = &target.transform();
    rig.Frames(3);
    EXPECT_TRUE(Holds(rig.interactions->vehiclesWithObstacles, parked));
    EXPECT_TRUE(rig.interactions->nearestVehicles.empty());
    rig.interactions->RemoveObstacles();
    EXPECT_TRUE(rig.interactions->vehiclesWithObstacles.empty());
}

// ---------------------------------------------------------------- the flight effect

struct FlightEffectTest : ::testing::Test {
    HeroRig rig;
    engine::ParticleSystem* sparks = nullptr;
    GameObject* effect = nullptr;

    // Called by each test instead of the constructor, so that a test can put the hero in flight
    // first. The frame lets the effect start, and after it the flight events reach the effect.
    void AddEffect() {
        effect = &rig.world.CreateObject("FlyVFX");
        sparks = &effect->AddComponent<engine::ParticleSystem>();
        effect->AddComponent<Game::Character::VFXTriggerableOnFly>().ParticleSystems = {sparks};
        rig.Frame({});
    }
};

TEST_F(FlightEffectTest, PlaysFromTheFlightsStartToItsStop) {
    AddEffect();
    EXPECT_FALSE(sparks->isPlaying()) << "stopped at start while not flying";
    rig.driver->StartSuperFlyEvent.Invoke();
    EXPECT_TRUE(sparks->isPlaying());
    rig.driver->StopSuperFlyEvent.Invoke();
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(FlightEffectTest, StopsWhenThePlayerIsDisabledOrEnabledAgain) {
    AddEffect();
    for (auto event :
         {&Game::Character::Player::PlayerDisableEvent, &Game::Character::Player::PlayerEnableEvent}) {
        // Started afresh in each round; otherwise the second event would be tested on an effect
        // that is already stopped.
        rig.driver->StartSuperFlyEvent.Invoke();
        ASSERT_TRUE(sparks->isPlaying());
        (rig.player->*event).Invoke();
        EXPECT_FALSE(sparks->isPlaying());
    }
}

TEST_F(FlightEffectTest, AlreadyFlyingAtStartItPlaysAtOnce) {
    // Flight begins before the effect exists, so no start event reaches it and it has to take the
    // state from the player.
    rig.ToggleFlight();
    ASSERT_TRUE(rig.player->IsFlying());
    AddEffect();
    EXPECT_TRUE(sparks->isPlaying());
}

TEST_F(FlightEffectTest, ADestroyedEffectLeavesTheEvents) {
    AddEffect();
    auto* vfx = effect->GetComponent<Game::Weapons::TriggerableVFX>();
    ASSERT_TRUE(rig.driver->StartSuperFlyEvent.Contains(vfx, &Game::Weapons::TriggerableVFX::StartVFX));
    rig.world.Destroy(*effect);
    rig.Frame({});
    EXPECT_FALSE(rig.driver->StartSuperFlyEvent.Contains(vfx, &Game::Weapons::TriggerableVFX::StartVFX));
    // A handler left behind in either event would now run on a destroyed component.
    rig.driver->StartSuperFlyEvent.Invoke();
    rig.player->PlayerDisableEvent.Invoke();
}

// ---------------------------------------------------------------- the cape

struct CapeCase {
    const char* name;
    // Steps the cloth stays off after an enabling; with 0 the first step already switches it on.
    int frames;
};

class CloakResetterTest : public ::testing::TestWithParam<CapeCase> {};

// The cloth comes back on step Frames + 1. With 1, it is off right after the enabling, still off
// after the first step, and on after the second.
TEST_P(CloakResetterTest, TheClothRestsForItsFramesAfterEachEnablingAndThenRuns) {
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    GameObject& model = world.CreateObject("Model");
    auto& cloth = model.AddComponent<Game::Character::Cloth>();
    auto& resetter = model.AddComponent<Game::Character::CloakResetter>();
    resetter.Frames = GetParam().frames;
    resetter.DebugLog = true;
    world.Step(1);  // the start finds the cloth: it was not paused for the first enabling
    EXPECT_TRUE(cloth.enabled());

    model.SetActive(false);
    model.SetActive(true);
    EXPECT_FALSE(cloth.enabled());
    for (int frame = 1; frame <= GetParam().frames; ++frame) {
        world.Step(1);
        EXPECT_FALSE(cloth.enabled()) << "frame " << frame;
    }
    // Emptied here so that the message must come from the step that releases the cloth.
    log.Clear();
    world.Step(1);
    EXPECT_TRUE(cloth.enabled());
    EXPECT_TRUE(resetter.Reseted());
    EXPECT_TRUE(log.Contains("Cloak reseted"));
}

INSTANTIATE_TEST_SUITE_P(Frames, CloakResetterTest,
                         ::testing::Values(CapeCase{"None", 0}, CapeCase{"One", 1}, CapeCase{"Three", 3}),
                         testing_support::ByName{});

TEST(CloakResetterWithoutCloth, DoesNothing) {
    testing_support::TestWorld world;
    GameObject& model = world.CreateObject("Model");
    auto& resetter = model.AddComponent<Game::Character::CloakResetter>();
    world.Step(2);
    model.SetActive(false);
    model.SetActive(true);
    world.Step(2);
    EXPECT_FALSE(resetter.Reseted());
}

}  // namespace
