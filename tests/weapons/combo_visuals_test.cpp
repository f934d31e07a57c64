/*
 * Checks the timed effects behind combos and what the player sees of them. Starting a buff adds a
 * stack up to its limit and sets the time at which a later frame stops it; stopping clears its
 * bonuses and turns its linked visual off. Settings and links are made before a component's first
 * frame, so the tests configure, step once and then start the effect. The speed lines need no
 * start call: they follow a body's velocity frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "support/TestWorld.h"
#include "weapons/BaseBuff.h"
#include "weapons/BaseFX.h"
#include "weapons/ComboManager.h"
#include "weapons/ComboVFX.h"
#include "weapons/CombosPlaceholder.h"
#include "weapons/SpeedEffect.h"

using engine::GameObject;
using Game::Weapons::BaseBuff;
using testing_support::TestWorld;

namespace {

/// A buff that records the stack count of every bonus it applies and every clear.
class RecordingBuff : public BaseBuff {
  public:
    std::vector<int> bonuses;
    int clears = 0;
    // The stack count has already been raised when this is called, so the first start records 1.
    void AddStackEffect() override { bonuses.push_back(currStacks); }
    void ClearStacksEffects() override { ++clears; }
};

struct BuffTest : ::testing::Test {
    TestWorld world;
    GameObject& object = world.CreateObject("Buff");
    RecordingBuff& buff = object.AddComponent<RecordingBuff>();
    Game::Weapons::BaseFX& fx = object.CreateChild("Glow").AddComponent<Game::Weapons::BaseFX>();

    BuffTest() {
        // Linked before the first step, in which the buff hands its timing to the visual.
        buff.VFX = &fx;
        world.Step();
    }
    /// Runs frames until the buff stops; the game time then, or -1 after 20 s.
    float StopTime() {
        for (int i = 0; i < 1000; ++i) {
            world.Step();
            if (!buff.IsActive()) return engine::Time::GameTime();
        }
        return -1.f;
    }
};

TEST_F(BuffTest, StacksGrowToTheLimitAndAreClearedAsAWhole) {
    buff.MaxStacks = 2;
    // The third start finds the limit of 2 reached and applies no further bonus.
    for (int i = 0; i < 3; ++i) buff.StartEffect();
    EXPECT_EQ(buff.bonuses, (std::vector<int>{1, 2}));
    EXPECT_TRUE(buff.IsActive());
    EXPECT_TRUE(fx.IsActive());
    buff.StopEffect();
    EXPECT_EQ(buff.currStacks, 0);
    // One clear covers both stacks, so an override has to undo its whole bonus in a single call.
    EXPECT_EQ(buff.clears, 1);
    EXPECT_EQ(buff.timeToStop, 0.f);
    EXPECT_FALSE(fx.IsActive());
}

TEST_F(BuffTest, ARepeatedStartExtendsAStackableDurationAndRestartsAnother) {
    // The buff lasts 5 s and is started again after 1 s. A stackable duration adds up to 5 + 5 =
    // 10 s from the first start; otherwise the time runs anew, 1 + 5 = 6 s.
    const struct {
        bool stackable;
        float stopsAfterFirstStart;
    } cases[] = {{true, 10.f}, {false, 6.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stackable ? "stackable" : "restarted");
        buff.StackableDuration = c.stackable;
        const float first = engine::Time::GameTime();
        buff.StartEffect();
        world.RunFor(1.f);
        buff.StartEffect();
        // The tolerance covers one frame of 0.02 s, since a stop is noticed only at a step.
        EXPECT_NEAR(StopTime() - first, c.stopsAfterFirstStart, 0.03f);
    }
}

TEST_F(BuffTest, ABuffOfNoDurationRunsUntilStopped) {
    // Zero means no time limit, not an immediate stop.
    buff.EffectDuration = 0.f;
    buff.StartEffect();
    world.RunFor(30.f, 0.1f);
    EXPECT_TRUE(buff.IsActive());
}

TEST_F(BuffTest, TheVisualTakesTheBuffsTiming) {
    // A world of its own, because the fixture's buff has already had its first frame and would not
    // pass on settings changed now.
    TestWorld other;
    GameObject& o = other.CreateObject("Buff");
    auto& timed = o.AddComponent<RecordingBuff>();
    auto& glow = o.AddComponent<Game::Weapons::BaseFX>();
    timed.VFX = &glow;
    timed.EffectDuration = 7.f;
    timed.StackableDuration = true;
    other.Step();
    EXPECT_EQ(glow.EffectDuration, 7.f);
    EXPECT_TRUE(glow.StackableDuration);
}

/// A combo effect that records the stack count of every bonus it applies.
class RecordingCombo : public Game::Weapons::ComboManager::BaseComboEffect {
  public:
    std::vector<int> bonuses;
    void AddStackEffect() override { bonuses.push_back(currStacks); }
};

TEST_F(BuffTest, TheComboMultiplierAsStackCountAppliesThatCountWithinTheLimit) {
    auto& combo = object.AddComponent<RecordingCombo>();
    combo.MultAsStackCount = true;
    combo.MaxStacks = 3;
    world.Step();
    // The multiplier replaces the stack count and is not added to it: 2 is taken as it is, 5 is
    // cut to the limit of 3, and 1 lowers the count again.
    for (int multiplier : {2, 5, 1}) combo.StartEffect({WeaponNameList::Knife, multiplier, {}});
    EXPECT_EQ(combo.bonuses, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(combo.currStacks, 1);
}

// ---- Visual effects ----

struct ComboVisualsTest : ::testing::Test {
    TestWorld world;
    GameObject& root = world.CreateObject("ComboVFX");

    engine::ParticleSystem& System(const char* name) {
        auto& system = root.CreateChild(name).AddComponent<engine::ParticleSystem>();
        // Keeps the system silent at first, so any emission seen later comes from StartEffect.
        system.playOnAwake = false;
        return system;
    }
};

TEST_F(ComboVisualsTest, ATrailedEffectPlaysBurstsAndShowsTrailsWhileActive) {
    auto& fx = root.AddComponent<Game::Weapons::TrailedComboVFX>();
    engine::ParticleSystem& sparks = System("Sparks");
    engine::ParticleSystem& flash = System("Flash");
    // With no steady emission, the single particle counted below can only be the burst.
    flash.rateOverTime = 0.f;
    auto& trail = root.CreateChild("Trail").AddComponent<engine::LineRenderer>();
    trail.SetEnabled(false);
    fx.ParticleEffects = {&sparks};
    fx.OneshotParticles = {&flash};
    fx.Trails = {&trail};
    world.Step();

    fx.StartEffect();
    EXPECT_TRUE(fx.IsActive());
    EXPECT_TRUE(sparks.isEmitting());
    EXPECT_EQ(flash.particleCount(), 1);
    EXPECT_TRUE(trail.enabled());

    fx.StopEffect();
    EXPECT_FALSE(fx.IsActive());
    EXPECT_EQ(fx.timeToStop, 0.f);
    EXPECT_FALSE(sparks.isEmitting());
    EXPECT_FALSE(trail.enabled());
}

TEST_F(ComboVisualsTest, AnObjectsEffectShowsItsObjectsWhileActive) {
    auto& fx = root.AddComponent<Game::Weapons::BaseObjectsVFX>();
    GameObject& aura = root.CreateChild("Aura");
    // Hidden beforehand, so its appearing is the work of StartEffect.
    aura.SetActive(false);
    fx.Objects = {&aura};
    world.Step();

    fx.StartEffect();
    EXPECT_TRUE(aura.activeSelf());
    EXPECT_TRUE(fx.IsActive());
    fx.StopEffect();
    EXPECT_FALSE(aura.activeSelf());
    EXPECT_FALSE(fx.IsActive());
}

TEST_F(ComboVisualsTest, ThePlaceholderMovesUnderTheComboManager) {
    GameObject& managerObject = world.CreateObject("Combos");
    managerObject.AddComponent<Game::Weapons::ComboManager>();
    GameObject& holder = world.CreateObject("ComboEffects");
    holder.AddComponent<Game::Weapons::CombosPlaceholder>();
    // The placeholder is given no link to the manager; it finds it and moves under it during this
    // frame.
    world.Step();
    EXPECT_EQ(holder.transform().parent(), &managerObject.transform());
}

// ---- Speed lines ----

struct SpeedLinesTest : ::testing::Test {
    TestWorld world;
    GameObject& hero = world.CreateObject("Hero");
    engine::Rigidbody& body = hero.AddComponent<engine::Rigidbody>();
    GameObject& effectObject = world.CreateObject("SpeedLines");
    Game::Weapons::SpeedEffect& effect = effectObject.AddComponent<Game::Weapons::SpeedEffect>();
    std::vector<engine::Transform*> lines;

    SpeedLinesTest() {
        hero.AddComponent<engine::SphereCollider>();
        // Without gravity the body's speed is exactly the velocity a test sets.
        body.SetUseGravity(false);
        effect.playerRbody = &body;
        for (const char* name : {"Line1", "Line2", "Line3"}) {
            lines.push_back(&effectObject.CreateChild(name).transform());
            effect.lines.push_back(lines.back());
        }
    }
    // One frame is enough for the effect to follow the new speed. The depth returned is that of
    // the parent object, not of the single lines.
    float RunAt(float speed) {
        body.SetVelocity({0.f, 0.f, speed});
        world.Step();
        return effectObject.transform().localPosition().z;
    }
};

TEST_F(SpeedLinesTest, TheLinesComeNearerWithSpeedBetweenTheLimits) {
    // Between speeds 5 and 20 the depth runs evenly from -8 to -4: 12.5 lies halfway, (12.5 - 5) /
    // 15 = 0.5, which gives -6. Slower or faster values stay at the nearer end.
    const struct {
        float speed;
        float z;
    } cases[] = {{0.f, -8.f}, {5.f, -8.f}, {12.5f, -6.f}, {20.f, -4.f}, {40.f, -4.f}};
    for (const auto& c : cases) EXPECT_NEAR(RunAt(c.speed), c.z, 0.01f) << "speed " << c.speed;
}

TEST_F(SpeedLinesTest, AboveTheEnablingSpeedTheLinesShiverWithinTheirLimits) {
    // The shiver changes from frame to frame, so the limits are checked over several frames and
    // not just one.
    for (int i = 0; i < 20; ++i) {
        RunAt(15.f);
        float roll = effectObject.transform().localEulerAngles().z;
        // Euler angles come back between 0 and 360, so a roll of -0.3 reads as 359.7 and is
        // brought back to its signed value before the comparison.
        if (roll > 180.f) roll -= 360.f;
        EXPECT_LE(std::abs(roll), 0.5f + 1e-3f);
        for (const engine::Transform* line : lines) EXPECT_NEAR(line->localPosition().z, 10.f, 0.5f + 1e-4f);
    }
}

TEST_F(SpeedLinesTest, ABodyOutOfTheWorldShowsNoEffect) {
    // Brings the lines to their nearest depth of -4 first, so the -8 at the end shows a real
    // return.
    RunAt(20.f);
    // Switching the hero off takes his body out of the simulation, so the speed of 20 set before
    // must no longer count.
    hero.SetActive(false);
    world.Step();
    EXPECT_EQ(effectObject.transform().localPosition().z, -8.f);
}

}  // namespace
