/*
 * Drives a hero through landings, contacts, water, death and resurrection, and reads the outcome
 * from health, ragdoll, camera and flight state. Some tests call the Player's handlers directly
 * with a chosen velocity, which isolates a rule; others place objects in the world and run frames,
 * so that physics and sensors must bring the event about. Each test builds its own HeroRig, so
 * nothing carries over between them. Health is often raised well above the usual 100 first, so
 * that damage can be measured without killing the hero.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "camera/effects/Fall.h"
#include "camera/modes/CameraMode.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "support/HeroRig.h"

namespace {

using Game::Character::DamageType;
using Game::Character::Player;
using Game::Character::Modes::Type;
using testing_support::HeroPad;
using testing_support::HeroRig;
using MoveState = Player::MoveState;

/// The landing dip of the camera; none before the first landing that shook it.
Game::Character::Fall* FallEffect(HeroRig& rig) {
    // Looked up afresh on every call, since a landing may have added the component in the
    // meantime.
    return rig.effects->gameObject().GetComponent<Game::Character::Fall>();
}

bool FallPlaying(HeroRig& rig) {
    Game::Character::Fall* fall = FallEffect(rig);
    // A missing effect counts as not playing, so this can be asked before the first landing.
    return fall && fall->Playing();
}

/// A water volume: a trigger on "Water" whose origin is the surface.
void Water(HeroRig& rig, float surface) {
    engine::GameObject& go = rig.world.CreateObject("Water");
    go.SetLayer(engine::LayerMask::NameToLayer("Water"));
    go.transform().SetPosition({0.f, surface, 0.f});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({40.f, 10.f, 40.f});
    // The box is 10 high and centred 5 below the origin, so its top lies at the surface: for a
    // surface of 3 it reaches from -7 up to 3.
    box.SetCenter({0.f, -5.f, 0.f});
}

// ---- Landings ----

struct LandingCase {
    const char* name;
    // Downward speed; the test negates it for the y axis, so -20 stands for a hero moving upwards
    // at 20.
    float speed;
    float mass;
    // Expected loss: the square of the speed above 10, times mass / 75. Speed 15 at mass 75 gives
    // 5 * 5 * 1 = 25; speed 20 at mass 150 gives 10 * 10 * 2 = 200. The sign of the speed does not
    // matter.
    float damage;
};

class HurtingLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(HurtingLanding, DamageGrowsWithTheSquareOfTheSpeedAboveTenAndWithMass) {
    const LandingCase& c = GetParam();
    HeroRig rig;
    rig.body->SetMass(c.mass);
    // The heaviest case takes 200, so 300 keeps the hero alive and the check that he gets up again
    // meaningful.
    rig.player->Health.Setup(300.f, 300.f);
    rig.player->OnFallImpact({0.f, -c.speed, 0.f});
    EXPECT_NEAR(rig.player->Health.Current, 300.f - c.damage, 1e-3f);
    if (c.damage > 0.f) {
        EXPECT_EQ(rig.player->LastDamageType, DamageType::Collision);
        ASSERT_NE(rig.player->CurrentRagdoll(), nullptr) << "the hero falls";
        EXPECT_NE(rig.player->CurrentWakeUper(), nullptr) << "and gets up again";
        EXPECT_FALSE(rig.player->IsDead());
    } else {
        EXPECT_EQ(rig.player->CurrentRagdoll(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HurtingLanding,
                         ::testing::Values(LandingCase{"AtTen", 10.f, 75.f, 0.f},
                                           LandingCase{"AtFifteen", 15.f, 75.f, 25.f},
                                           LandingCase{"AtTwenty", 20.f, 75.f, 100.f},
                                           LandingCase{"AtTwentyTwiceAsHeavy", 20.f, 150.f, 200.f},
                                           LandingCase{"UpwardsAtTwenty", -20.f, 75.f, 100.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Landing, InWaterNothingHurts) {
    HeroRig rig;
    rig.player->IsInWater = true;
    // On dry ground this speed is far above the 10 at which damage begins, so the water alone must
    // prevent it.
    rig.player->OnFallImpact({0.f, -30.f, 0.f});
    EXPECT_FLOAT_EQ(rig.player->Health.Current, 100.f);
}

struct ShakeCase {
    const char* name;
    bool superhero;
    // Seconds the world runs before the landing. The camera stays still during a first stretch,
    // which is shorter for superhero landings.
    float afterLoad;
    bool shakes;
};

class LandingShake : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(LandingShake, TheCameraDipsOnlyAfterTheDropInTime) {
    const ShakeCase& c = GetParam();
    HeroRig rig;
    rig.player->Health.Setup(1000.f, 1000.f);
    rig.world.RunFor(c.afterLoad);
    if (c.superhero)
        rig.player->OnFallImpactSuperhero({0.f, -12.f, 0.f});
    else
        rig.player->OnFallImpact({0.f, -12.f, 0.f});
    // The rows bracket the waiting time: a normal landing is still ignored at 4 seconds and shakes
    // at 5.2, a superhero one is ignored at 1 and shakes at 2.2.
    EXPECT_EQ(FallPlaying(rig), c.shakes);
    if (c.shakes) {
        // The effect receives the speed as a positive number, although the hero fell at -12.
        EXPECT_FLOAT_EQ(FallEffect(rig)->ImpactVelocity, 12.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LandingShake,
                         ::testing::Values(ShakeCase{"LandingAtOnce", false, 0.f, false},
                                           ShakeCase{"LandingAtFourSeconds", false, 4.f, false},
                                           ShakeCase{"LandingAfterFiveSeconds", false, 5.2f, true},
                                           ShakeCase{"SuperheroAtOneSecond", true, 1.f, false},
                                           ShakeCase{"SuperheroAfterTwoSeconds", true, 2.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Landing, ASlowSuperheroLandingShakesNothing) {
    HeroRig rig;
    // Long enough for a superhero landing to shake the camera, so the missing dip must come from
    // the low speed.
    rig.world.RunFor(2.2f);
    rig.player->OnFallImpactSuperhero({3.f, -4.f, 3.f});  // only the vertical part counts
    EXPECT_FALSE(FallPlaying(rig));
}

TEST(Landing, ASuperheroLandingSetsOffTheShockWaveOnTheGroundBelowTheHero) {
    for (bool enabled : {false, true}) {
        HeroRig rig;
        rig.hero->transform().SetPosition({2.f, 0.f, 3.f});
        rig.player->LandingExplosionPrefab =
            &rig.world.CreateTemplate("ShockWave", [](engine::GameObject&) {});
        rig.player->UseSuperLandingExplosion = enabled;
        rig.world.RunFor(2.2f);
        // Taken after the wait, so that only the landing itself can change the value compared
        // below.
        const float hurt = rig.player->Health.Current;
        rig.player->OnFallImpactSuperhero({0.f, -30.f, 0.f});
        EXPECT_FLOAT_EQ(rig.player->Health.Current, hurt) << "a superhero landing never hurts";
        engine::GameObject* wave = rig.world.Find("ShockWave(Clone)");
        // Stops the test on a mismatch, so the `continue` below is reached only in the round where
        // no wave is expected.
        ASSERT_EQ(wave != nullptr, enabled);
        if (!wave) continue;
        const engine::Vector3 hero = rig.hero->transform().position();
        // The height comes from the ground sensor, not from the hero's own position, and lies 0.03
        // above the surface. Only x and z are the hero's.
        const engine::Vector3 expected{hero.x, rig.sensor->CurrGroundSurfaceHeight() + 0.03f, hero.z};
        EXPECT_NEAR(glm::length(wave->transform().position() - expected), 0.f, 1e-4f);
    }
}

struct DropCase {
    const char* name;
    bool superhero;
    bool hurt;
};

class HighDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(HighDrop, ADropFromThirtyMetresHurtsUnlessSuperheroLandingsAreOn) {
    const DropCase& c = GetParam();
    // Falling 30 metres at ordinary gravity takes about 2.5 seconds and ends at roughly 24 metres
    // per second, so the 4 seconds below include the impact.
    HeroRig rig({.height = 30.f});
    rig.player->Health.Setup(1000.f, 1000.f);
    rig.driver->useSuperheroLandings = c.superhero;
    // The flag was written directly, so the landing callback has to be chosen anew before the hero
    // reaches the ground.
    rig.player->UpdateOnFallImpact();
    rig.world.RunFor(4.f);
    EXPECT_EQ(rig.player->Health.Current < 1000.f, c.hurt) << rig.player->Health.Current;
}

INSTANTIATE_TEST_SUITE_P(Cases, HighDrop,
                         ::testing::Values(DropCase{"Normal", false, true},
                                           DropCase{"Superhero", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Contact knock-downs ----

struct ContactCase {
    const char* name;
    // The layer decides the outcome together with `superhero`: superhero landings protect from an
    // object on Default but not from one on BigDynamic, and one on SmallDynamic does not knock the
    // hero down even without them.
    const char* layer;
    bool superhero;
    bool knockedDown;
};

class ContactKnockDown : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactKnockDown, AFastObjectKnocksTheHeroDownByItsLayer) {
    const ContactCase& c = GetParam();
    HeroRig rig;
    rig.player->Health.Setup(1000.f, 1000.f);
    rig.driver->useSuperheroLandings = c.superhero;
    // Lets the hero settle on the ground before the object is created, so the contact is the only
    // event under test.
    rig.Frames(10);
    engine::GameObject& car = rig.world.CreateObject("Car");
    car.SetLayer(engine::LayerMask::NameToLayer(c.layer));
    car.transform().SetPosition({0.f, 1.f, 2.f});
    car.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    // Without gravity the box keeps its height of 1 and meets the hero's body. It starts 2 away
    // and covers that in about 0.13 seconds at speed 15.
    body.SetUseGravity(false);
    body.SetMass(1000.f);
    body.SetVelocity({0.f, 0.f, -15.f});
    rig.Frames(20);
    EXPECT_EQ(rig.player->CurrentRagdoll() != nullptr, c.knockedDown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactKnockDown,
                         ::testing::Values(ContactCase{"Car", "Default", false, true},
                                           ContactCase{"CarWithSuperheroLandings", "Default", true, false},
                                           ContactCase{"BigObjectWithSuperheroLandings", "BigDynamic", true,
                                                       true},
                                           ContactCase{"SmallObject", "SmallDynamic", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ragdoll, AKnockDownEndsTheFlightUnlessTheHeroKeepsFlying) {
    for (bool keep : {false, true}) {
        HeroRig rig;
        // Must be set before the knock-down, which is when the flight is either ended or kept.
        rig.driver->KeepFlyingAfterRagdoll = keep;
        rig.ToggleFlight();
        ASSERT_TRUE(rig.player->IsFlying());
        rig.player->ReplaceOnRagdoll(true, false);
        EXPECT_EQ(rig.player->IsFlying(), keep) << "keep flying " << keep;
    }
}

// ---- Ceiling and water ----

TEST(FlightCeiling, AboveTheCeilingTheHeroLosesItsDamagePerSecond) {
    HeroRig rig({.height = 20.f});
    rig.ToggleFlight();
    rig.player->Health.Setup(1000.f, 1000.f);
    // The hero hovers near 20, so a ceiling of 2 puts him far above it without moving him.
    rig.driver->MaxHigh = 2.f;
    rig.Frames(50);
    // The 50 frames cost one full OverHighDamagePerTic, spread over the frames; the tolerance of 1
    // absorbs rounding at the start and end.
    EXPECT_NEAR(rig.player->Health.Current, 1000.f - rig.driver->OverHighDamagePerTic, 1.f);
    EXPECT_EQ(rig.player->LastDamageType, DamageType::Instant);
    rig.driver->MaxHigh = 100.f;  // now below it
    const float below = rig.player->Health.Current;
    rig.Frames(20);
    // He is still higher than the old ceiling of 2, so the damage stopped because the limit was
    // raised and not because he sank.
    ASSERT_GT(rig.hero->transform().position().y, 2.f) << "still in the air";
    EXPECT_FLOAT_EQ(rig.player->Health.Current, below);
}

TEST(Water, SwimmingCostsStaminaAndDrowningBeginsAtNoStamina) {
    HeroRig rig;
    Water(rig, 3.f);
    // With regeneration off, the loss measured below is the cost of swimming alone.
    rig.player->stats.stamina.RegenPerSecond = 0.f;
    rig.Frames(5);
    ASSERT_TRUE(rig.player->IsSwiming);
    // Read after the first five frames, which already cost some stamina, so exactly 50 frames are
    // measured.
    const float stamina = rig.player->stats.stamina.Current;
    rig.Frames(50);
    EXPECT_NEAR(rig.player->stats.stamina.Current, stamina - rig.player->StaminaPerSwim, 0.02f);
    EXPECT_FLOAT_EQ(rig.player->Health.Current, 100.f) << "a swimmer with stamina does not drown";
    EXPECT_FALSE(rig.player->IsDrowning);

    // Drowning waits for empty stamina, not for a time under water: the same 50 frames cost no
    // health above and one DamagePerDrow here.
    rig.player->stats.stamina.Set(0.f);
    rig.Frames(50);
    EXPECT_TRUE(rig.player->IsDrowning);
    EXPECT_NEAR(rig.player->Health.Current, 100.f - rig.player->DamagePerDrow, 0.05f);
    EXPECT_EQ(rig.player->LastDamageType, DamageType::Water);
}

TEST(Water, InAVehicleTheSurfaceSensorDrownsTheHeroWhoseOwnStepIsOff) {
    HeroRig rig;
    Water(rig, 3.f);
    rig.Frames(2);
    rig.interactions->inVehicle = true;
    // A disabled player no longer runs its own step, so the drowning seen below must be driven
    // from elsewhere. Stamina has to stay as it was, because the swimming cost belongs to that
    // step.
    rig.player->SetEnabled(false);
    const float stamina = rig.player->stats.stamina.Current;
    rig.Frames(50);
    EXPECT_TRUE(rig.player->IsDrowning);
    EXPECT_NEAR(rig.player->Health.Current, 100.f - rig.player->DamagePerDrow, 0.05f);
    EXPECT_FLOAT_EQ(rig.player->stats.stamina.Current, stamina) << "a seated hero does not swim";
}

// ---- Death and resurrection ----

/// After a resurrection the hero stands again, full, watched by the third-person camera.
void ExpectRestored(HeroRig& rig) {
    EXPECT_FALSE(rig.player->IsDead());
    EXPECT_FLOAT_EQ(rig.player->Health.Current, rig.player->Health.Max);
    EXPECT_FLOAT_EQ(rig.player->stats.stamina.Current, rig.player->stats.stamina.Max);
    EXPECT_TRUE(rig.hero->activeSelf());
    EXPECT_TRUE(rig.player->enabled());
    EXPECT_EQ(rig.player->CurrentRagdoll(), nullptr);
    EXPECT_EQ(rig.camera->CameraTarget.Get(), &rig.hero->transform());
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps the next line
    // from using a null mode.
    ASSERT_NE(rig.camera->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(rig.camera->GetCurrentCameraMode()->Type(), Type::ThirdPerson);
    EXPECT_EQ(rig.CameraSet(), "Default");
    EXPECT_EQ(rig.driver->CurAnimState(), Game::Character::CharacterController::AnimState::Move);
    EXPECT_FALSE(rig.player->IsFlying());
}

TEST(Death, TheDeadHeroLiesAsARagdollWatchedByTheDeadCameraUntilResurrected) {
    HeroRig rig;
    rig.ToggleFlight();
    // Flight and low stamina are set up on purpose: ExpectRestored checks that the flight has
    // ended and stamina is full, which would prove little for a fresh hero.
    rig.player->stats.stamina.Set(20.f);
    rig.player->Die();
    rig.Frames(3);
    ASSERT_TRUE(rig.player->IsDead());
    EXPECT_NE(rig.player->CurrentRagdoll(), nullptr);
    ASSERT_NE(rig.camera->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(rig.camera->GetCurrentCameraMode()->Type(), Type::Dead);

    rig.player->Resurrect();
    rig.Frames(2);
    ExpectRestored(rig);
}

TEST(Death, TheResetInputBringsADeadHeroBack) {
    HeroRig rig;
    // Without a ragdoll the dead hero stays on his feet, and his step reads the inputs.
    rig.descriptor->RagdollTemplate = nullptr;
    rig.player->stats.stamina.Set(20.f);
    rig.player->Die();
    rig.Frames(3);
    ASSERT_TRUE(rig.player->IsDead());
    ASSERT_TRUE(rig.hero->activeSelf());
    // The input is held for a single frame; the two frames after it let the resurrection finish
    // before the state is checked.
    rig.Frame({.reset = true});
    rig.Frames(2);
    ExpectRestored(rig);
}

TEST(Death, TheResetInputOnlyResetsTheCameraOfALivingHero) {
    HeroRig rig;
    rig.player->Health.Setup(40.f, 100.f);
    // Puts the camera in a mode it would not have for a living hero, so the return to ThirdPerson
    // shows that the input was handled while health stayed at 40.
    rig.camera->SetMode(Type::Dead);
    rig.Frame({.reset = true});
    EXPECT_FLOAT_EQ(rig.player->Health.Current, 40.f) << "a living hero is not healed";
    EXPECT_EQ(rig.camera->GetCurrentCameraMode()->Type(), Type::ThirdPerson);
}

TEST(Death, WithAHealOfferTheHeroLivesUntilItIsDeclined) {
    HeroRig rig;
    int offers = 0;
    // Having a listener changes what Die does: it raises the offer and leaves the hero alive,
    // whereas the tests above, which add none, see him die at once.
    rig.player->HealOfferEvent.Add([&offers] { ++offers; });
    rig.player->Die();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(rig.player->IsDead()) << "waiting for the answer";
    // A second Die while the offer is still open neither raises another one nor kills him.
    rig.player->Die();
    EXPECT_EQ(offers, 1) << "one offer per death";
    rig.player->OnDieAction(true);
    EXPECT_FALSE(rig.player->IsDead()) << "accepted";

    // The accepted offer is closed, so a new death raises a second one; declining that one carries
    // out the death.
    rig.player->Die();
    EXPECT_EQ(offers, 2);
    rig.player->OnDieAction(false);
    EXPECT_TRUE(rig.player->IsDead()) << "declined";
}

// ---- Start ----

TEST(RespawnPoint, EveryPointIsDrawnAboutEquallyOften) {
    // A fixed seed makes the counts the same on every run.
    engine::Random::Seed(7);
    std::map<int, int> drawn;
    for (int i = 0; i < 3000; ++i) ++drawn[Player::RespawnPointIndex(3)];
    ASSERT_EQ(drawn.size(), 3u) << "the last point is drawn too";
    // 3000 draws over 3 points give 1000 each on average, with a standard deviation of about 26,
    // so 120 leaves ample room for chance while still catching a skewed draw.
    for (const auto& [index, count] : drawn) EXPECT_NEAR(count, 1000, 120) << "point " << index;
    EXPECT_EQ(Player::RespawnPointIndex(1), 0);
    // With no points the answer is 0 as well, so a caller must check for an empty list before
    // using it as an index.
    EXPECT_EQ(Player::RespawnPointIndex(0), 0);
}

}  // namespace
