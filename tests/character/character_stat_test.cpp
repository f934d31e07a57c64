/*
 * Exercises a bounded stat: how changes are clamped, what its display hears, and how it
 * regenerates. The fixture puts the stat's owner and a recording display on one object and points
 * the stat at that display. Tests either call the stat directly or advance the world, which
 * reaches the stat through the owner's physics callback. They then compare the stat's value with
 * what the display recorded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "character/CharacterStat.h"
#include "support/TestWorld.h"

using Game::Character::Stats::CharacterStat;
using Game::Character::Stats::CharacterStatDisplay;
using testing_support::TestWorld;

namespace {

/// A display that notes what the stat tells it.
class RecordingDisplay : public CharacterStatDisplay {
  public:
    std::vector<float> shown;
    std::vector<float> changes;
    void SetCurrent(float value) override {
        CharacterStatDisplay::SetCurrent(value);
        shown.push_back(value);
    }
    void OnChanged(float amount) override { changes.push_back(amount); }
    void UpdateDisplayValue() override {}
};

/// Steps a stat's regeneration from its physics step, as the owners do.
class Regenerator : public engine::Component {
  public:
    CharacterStat stat{"Stamina", 100.f, 0.f};
    void OnPhysicsStep() override { stat.DoFixedUpdate(); }
};

struct CharacterStatTest : ::testing::Test {
    // Members initialise in this order, and the references below are obtained through the world,
    // so it has to come first.
    TestWorld world;
    engine::GameObject& object = world.CreateObject("Body");
    Regenerator& owner = object.AddComponent<Regenerator>();
    RecordingDisplay& display = object.AddComponent<RecordingDisplay>();
    CharacterStat& stat = owner.stat;

    CharacterStatTest() { stat.StatDisplay = &display; }
};

TEST_F(CharacterStatTest, ChangesStayWithinZeroAndMax) {
    struct Case {
        float start, amount, expected;
    };
    const Case cases[] = {{20.f, -30.f, 0.f}, {80.f, 50.f, 100.f}, {40.f, 10.f, 50.f}, {0.f, -1.f, 0.f}};
    for (const Case& c : cases) {
        for (int form = 0; form < 2; ++form) {
            stat.Current = c.start;
            if (form == 0)
                stat.Change(c.amount);
            else
                stat.SetAmount(c.amount);
            EXPECT_FLOAT_EQ(stat.Current, c.expected) << "start " << c.start << " amount " << c.amount;
            EXPECT_FLOAT_EQ(display.current, c.expected);
        }
        stat.Current = c.start;
        // Set takes the target itself rather than a difference: 20 + -30 asks for -10 and ends at
        // 0.
        stat.Set(c.start + c.amount);
        EXPECT_FLOAT_EQ(stat.Current, c.expected);
    }
}

TEST_F(CharacterStatTest, OnlyChangeMakesTheDisplayBlinkWithTheRequestedAmount) {
    stat.Current = 80.f;
    // 80 + 50 would be 130, so the value stops at 100, yet the display hears the requested 50 and
    // not the 20 really gained.
    stat.Change(50.f);
    stat.SetAmount(-10.f);
    stat.Set(30.f);
    EXPECT_EQ(display.changes, std::vector<float>{50.f});
    EXPECT_EQ(display.shown, (std::vector<float>{100.f, 90.f, 30.f}));
}

TEST_F(CharacterStatTest, SetupPlacesTheValueAsGivenAndKeepsTheMaximumForZero) {
    stat.Setup(150.f, 100.f);
    EXPECT_FLOAT_EQ(stat.Current, 150.f);
    stat.Setup(50.f, 0.f);
    EXPECT_FLOAT_EQ(stat.Max, 100.f);
    EXPECT_FLOAT_EQ(stat.Current, 50.f);
    stat.Setup(10.f, 40.f);
    EXPECT_FLOAT_EQ(display.max, 40.f);
    EXPECT_FLOAT_EQ(display.current, 10.f);
    // Without arguments the stat is filled to the maximum it has, here the 40 set just before.
    stat.Setup();
    EXPECT_FLOAT_EQ(stat.Current, 40.f);
}

TEST_F(CharacterStatTest, RegenerationRisesPerStepAndStopsAtMaxInTheSameStep) {
    stat.RegenPerSecond = 5.f;
    stat.Current = 50.f;
    // One step lasts 0.02 s, so 5 per second adds 0.1.
    world.Step(1);
    EXPECT_NEAR(stat.Current, 50.1f, 1e-4f);
    EXPECT_NEAR(stat.RegenModifier(), 0.1f, 1e-6f);

    // Adding 0.1 gives 100.05, which is cut to 100. The once-a-second refresh is not due yet on
    // this second step.
    stat.Current = 99.95f;
    world.Step(1);
    EXPECT_FLOAT_EQ(stat.Current, 100.f);
    // The filling step shows the full value at once.
    EXPECT_FLOAT_EQ(display.current, 100.f);
}

TEST_F(CharacterStatTest, ADisplayIsRefreshedOnceASecondWhileRegenerating) {
    stat.RegenPerSecond = 1.f;
    stat.Current = 10.f;
    world.RunFor(2.5f);
    // Refreshes at the first step, after 1 s and after 2 s.
    EXPECT_EQ(display.shown.size(), 3u);
}

TEST_F(CharacterStatTest, AStatWithoutRegenerationNeverRefreshesItsDisplay) {
    stat.Current = 10.f;
    world.RunFor(3.f);
    EXPECT_TRUE(display.shown.empty());
    EXPECT_FLOAT_EQ(stat.Current, 10.f);
}

TEST_F(CharacterStatTest, AChangedRateAppliesFromTheNextStep) {
    stat.RegenPerSecond = 2.f;
    stat.Current = 10.f;
    // Ten steps of 0.02 s at 2 per second add 0.4; the next ten at 4 per second add 0.8, and the
    // single step at 50 adds 1.
    world.Step(10);
    EXPECT_NEAR(stat.Current, 10.4f, 1e-4f);
    stat.RegenPerSecond = 4.f;
    world.Step(10);
    EXPECT_NEAR(stat.Current, 11.2f, 1e-4f);
    // A rate that was 0 at the first step is picked up as well.
    stat.RegenPerSecond = 0.f;
    world.Step(1);
    stat.RegenPerSecond = 50.f;
    world.Step(1);
    EXPECT_NEAR(stat.Current, 12.2f, 1e-4f);
}

TEST_F(CharacterStatTest, ACopyRegeneratesOnItsOwnTimer) {
    stat.RegenPerSecond = 5.f;
    stat.Current = 10.f;
    world.Step(1);
    // The optional lets the first copy be destroyed at a chosen moment, after `assigned` has taken
    // its state.
    std::optional<CharacterStat> copy(stat);
    CharacterStat assigned;
    assigned = *copy;
    copy.reset();
    // The copies' timers never reach a stat that is gone (the sanitizer would catch it).
    assigned.DoFixedUpdate();
    stat.DoFixedUpdate();
    EXPECT_GT(assigned.Current, 10.f);
}

}  // namespace
