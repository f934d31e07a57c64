/*
 * Tests screen and particle effects by setting a component's values and reading the result. The
 * health bar is plain geometry, worked out for a given screen size with no frame stepped. The
 * other components react to hand-stepped frames or to being enabled, so their tests rely on exact
 * frame counts and often switch an object off and on once its values are set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "weapons/BloodScreenSplash.h"
#include "weapons/DelayedDisableObject.h"
#include "weapons/EmitOnEnable.h"
#include "weapons/FadeOutParticles.h"
#include "weapons/HealthBar.h"

using engine::GameObject;
using engine::ParticleSystem;
using Game::Weapons::BloodScreenSplash;
using Game::Weapons::DelayedDisableObject;
using Game::Weapons::EmitOnEnable;
using Game::Weapons::FadeOutParticles;
using Game::Weapons::HealthBar;
using testing_support::TestWorld;

namespace {

/// Exact in binary, so the timers reach zero on a known frame.
constexpr float Frame = 0.125f;

struct BarCase {
    std::string name;
    float health;
    /// The full part's height and top, on a 1000 x 500 screen with the bar at (0.1, 0.2).
    float height, top;
};

class HealthBarDrawing : public ::testing::TestWithParam<BarCase> {
  protected:
    TestWorld world;
    HealthBar& bar = world.CreateObject("HealthBar").AddComponent<HealthBar>();
};

// The empty bar spans 100 to 300 down the screen, from y = 0.2 * 500 and a height of 200. The full
// part is anchored at 300, so height and top add up to 300 in each case.
TEST_P(HealthBarDrawing, TheFullPartRisesFromTheBottomOfTheEmptyBar) {
    const BarCase& c = GetParam();
    bar.PosX = 0.1f;
    bar.PosY = 0.2f;
    bar.SetHealth(c.health);

    const HealthBar::Rect empty = bar.EmptyRect(1000.f, 500.f);
    EXPECT_EQ(empty.x, 100.f);
    EXPECT_EQ(empty.y, 100.f);
    EXPECT_EQ(empty.width, 50.f);
    EXPECT_EQ(empty.height, 200.f);
    const HealthBar::Rect full = bar.FullRect(1000.f, 500.f);
    EXPECT_EQ(full.x, 100.f);
    EXPECT_EQ(full.width, 50.f);
    EXPECT_NEAR(full.height, c.height, 1e-3f);
    EXPECT_NEAR(full.y, c.top, 1e-3f);
    EXPECT_FALSE(std::isnan(bar.health));
}

// Half is 200 * 0.5 = 100 less a margin of 2.5, which gives 97.5. At health 1 the share is 2,
// smaller than the margin, so the height stops at 0 instead of going negative. Negative and NaN
// health give the same sliver as 0.1, while an exact zero draws nothing.
INSTANTIATE_TEST_SUITE_P(Health, HealthBarDrawing,
                         ::testing::Values(BarCase{"Full", 100.f, 200.f, 100.f},
                                           BarCase{"Half", 50.f, 97.5f, 202.5f},
                                           BarCase{"Thinnest", 0.1f, 0.2f, 299.8f},
                                           BarCase{"NegativeShowsTheThinnest", -5.f, 0.2f, 299.8f},
                                           BarCase{"NotANumberShowsTheThinnest", NAN, 0.2f, 299.8f},
                                           BarCase{"ZeroIsEmpty", 0.f, 0.f, 300.f},
                                           BarCase{"AlmostDeadLosesItsSliverToTheMargin", 1.f, 0.f, 300.f},
                                           BarCase{"OverFullStaysInTheBar", 150.f, 200.f, 100.f}),
                         testing_support::ByName{});

TEST(BloodScreenSplashTest, AHitShowsHalfAlphaThatFadesOverASecond) {
    TestWorld world;
    auto& splash = world.CreateObject("Splash").AddComponent<BloodScreenSplash>();
    world.Step(1, Frame);
    EXPECT_EQ(splash.Alpha(), 0.f);

    splash.Hit();
    // The first frame after a hit still shows the full 0.5. Four frames later half the second is
    // gone, leaving 0.25, and four more use up the rest.
    world.Step(1, Frame);
    EXPECT_FLOAT_EQ(splash.Alpha(), 0.5f);
    world.Step(4, Frame);
    EXPECT_FLOAT_EQ(splash.Alpha(), 0.25f);
    world.Step(4, Frame);
    EXPECT_EQ(splash.Alpha(), 0.f);

    // No fade time: nothing to show, and no division by zero.
    splash.FadeoutTimer = 0.f;
    splash.Hit();
    world.Step(1, Frame);
    EXPECT_EQ(splash.Alpha(), 0.f);
}

/// A particle system that does not start by itself, with a steady rate.
ParticleSystem& Emitter(GameObject& object, float rate = 10.f) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = rate;
    return system;
}

TEST(ParticleComponentsTest, DelayedDisableHidesItsObjectAfterTheDelayEachTimeItIsShown) {
    TestWorld world;
    GameObject& effect = world.CreateObject("Smoke");
    auto& disable = effect.AddComponent<DelayedDisableObject>();
    disable.Delay = 0.5f;
    // Delay was set after AddComponent, so switching off and on begins a countdown that uses it.
    // 0.5 / 0.125 is 4 frames: shown after three, hidden by the fourth.
    effect.SetActive(false);
    effect.SetActive(true);
    world.Step(3, Frame);
    EXPECT_TRUE(effect.activeSelf());
    world.Step(1, Frame);
    EXPECT_FALSE(effect.activeSelf());

    effect.SetActive(true);
    world.Step(3, Frame);
    EXPECT_TRUE(effect.activeSelf()) << "the delay starts again";
}

TEST(ParticleComponentsTest, EmitOnEnableEmitsOnlyWhileEnabled) {
    TestWorld world;
    GameObject& effect = world.CreateObject("Fire");
    ParticleSystem& flame = Emitter(world.CreateObject("Flame", &effect.transform()));
    // The flame child has to exist already, because emitter is expected to be found by the time
    // AddComponent returns. No frame is stepped, so SetEnabled must act within the call.
    auto& emit = effect.AddComponent<EmitOnEnable>();
    EXPECT_EQ(emit.emitter.Get(), &flame);
    EXPECT_TRUE(flame.isEmitting());
    emit.SetEnabled(false);
    EXPECT_FALSE(flame.isEmitting());
    emit.SetEnabled(true);
    EXPECT_TRUE(flame.isEmitting());
}

TEST(ParticleComponentsTest, FadeOutThinsTheEmissionAfterItsDelayAndStops) {
    TestWorld world;
    GameObject& effect = world.CreateObject("Sparks");
    ParticleSystem& sparks = Emitter(effect, 40.f);
    auto& fade = effect.AddComponent<FadeOutParticles>();
    fade.DelayBeforeFade = 0.25f;
    fade.StartedFadeProgress = 0.5f;
    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_TRUE(sparks.isEmitting());

    // Two frames use up the 0.25 delay at the full rate. Two more bring it to 40 * 0.375 = 15,
    // where 0.375 is one frame of 0.125 below StartedFadeProgress. The sixth frame ends the
    // emission.
    world.Step(2, Frame);
    EXPECT_FLOAT_EQ(sparks.rateOverTime, 40.f);
    world.Step(2, Frame);
    EXPECT_FLOAT_EQ(sparks.rateOverTime, 40.f * 0.375f);
    EXPECT_TRUE(sparks.isEmitting());
    world.Step(2, Frame);
    EXPECT_FALSE(sparks.isEmitting());

    // Shown again: the full rate and a new fade.
    effect.SetActive(false);
    effect.SetActive(true);
    // The fade writes into the system's own rateOverTime, so the original 40 must be remembered
    // and put back, or each showing would start weaker.
    EXPECT_FLOAT_EQ(sparks.rateOverTime, 40.f);
    EXPECT_TRUE(sparks.isEmitting());
}

}  // namespace
