/*
 * Checks how the hero's stamina is spent by sprinting and jumping, when it refills, and which
 * signals go out when it runs low. Each test sets the stat, feeds pad input through the rig frame
 * by frame, and then reads the stat, the hero's movement or what the display was told. The rig
 * turns the refill off, so a change in the value comes from a cost unless a test turns it back on.
 * A frame lasts 0.02 s, and the frame counts are chosen from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/CharacterStatDisplay.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/HeroRig.h"

namespace {

using Game::Character::Player;
using testing_support::HeroPad;
using testing_support::HeroRig;
using MoveState = Player::MoveState;

/// Remembers the amounts the stat tells it.
class RecordingDisplay : public Game::Character::Stats::CharacterStatDisplay {
  public:
    std::vector<float> changes;
    // Empty because the tests look at the reported amounts and draw nothing.
    void UpdateDisplayValue() override {}
    void OnChanged(float amount) override { changes.push_back(amount); }
};

/// A hero whose stamina does not refill by itself and whose display records what it is told.
struct StaminaRig : HeroRig {
    RecordingDisplay* display = nullptr;
    // A reference to the player's own stat, not a copy. The HeroRig base is built before it, so
    // `player` is already set.
    Game::Character::Stats::CharacterStat& stamina = player->stats.stamina;

    StaminaRig() {
        display = &world.CreateObject("StaminaBar").AddComponent<RecordingDisplay>();
        stamina.StatDisplay = display;
        stamina.RegenPerSecond = 0.f;
        // Long enough on the ground for a jump to be allowed.
        Frames(20);
    }
    float Height() const { return hero->transform().position().y; }
};

TEST(Stamina, SprintingForwardSpendsTheSprintCostPerSecond) {
    StaminaRig rig;
    rig.player->StaminaPerSprint = 10.f;
    // 50 frames are one second, which costs 10. The tolerance of 0.25 is a little more than the
    // 0.2 one frame costs.
    rig.Frames(50, {.move = {0.f, 1.f}, .sprint = true});
    EXPECT_EQ(rig.player->CurrentMoveState(), MoveState::Sprint);
    EXPECT_NEAR(rig.stamina.Current, 90.f, 0.25f);
}

TEST(Stamina, SprintingInPlaceRunsForward) {
    StaminaRig rig;
    rig.player->StaminaPerSprint = 10.f;
    rig.Frame({.sprint = true});
    EXPECT_FLOAT_EQ(rig.stamina.Current, 100.f) << "standing still, the first sprint step costs nothing";
    rig.Frames(30, {.sprint = true});
    const engine::Vector3 at = rig.hero->transform().position();
    // Measures across the ground, so a change in height does not count as running.
    EXPECT_GT(glm::length(engine::Vector2{at.x, at.z}), 0.5f) << "the forced forward input runs the hero";
    EXPECT_LT(rig.stamina.Current, 100.f);
}

TEST(Stamina, BelowTheSprintCostTheHeroDoesNotSprintAndTheBarBlinks) {
    StaminaRig rig;
    rig.stamina.Set(0.3f);
    rig.Frame({.move = {0.f, 1.f}, .sprint = true});
    EXPECT_NE(rig.player->CurrentMoveState(), MoveState::Sprint);
    ASSERT_FALSE(rig.display->changes.empty());
    // When the cost cannot be paid, the display is told the amount that was needed, while the
    // stamina itself stays as it was.
    EXPECT_FLOAT_EQ(rig.display->changes.back(), rig.player->StaminaPerSprint);
    EXPECT_FLOAT_EQ(rig.stamina.Current, 0.3f);
}

TEST(Stamina, RefillWaitsOneAndAHalfSecondsAfterTheLastCost) {
    StaminaRig rig;
    rig.stamina.RegenPerSecond = 10.f;
    rig.player->StaminaPerSprint = 10.f;
    // Half a second of sprinting, about 5 points, to have something to refill.
    rig.Frames(25, {.move = {0.f, 1.f}, .sprint = true});
    const float spent = rig.stamina.Current;
    ASSERT_LT(spent, 100.f);
    // Just short of the 1.5 s wait, so the value must not have moved at all; after the next 30
    // frames the wait is over.
    rig.Frames(70);  // 1.4 s
    EXPECT_FLOAT_EQ(rig.stamina.Current, spent);
    rig.Frames(30);  // 2 s in all
    EXPECT_GT(rig.stamina.Current, spent);
}

struct JumpCase {
    const char* name;
    float stamina;
    bool jumps;
    float staminaAfter;
};

class StaminaJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(StaminaJump, AJumpCostsFiveAndIsDroppedBelowIt) {
    const JumpCase& c = GetParam();
    StaminaRig rig;
    rig.stamina.Set(c.stamina);
    // Forgets what was reported during setup, so the last entry checked below comes from the jump.
    rig.display->changes.clear();
    rig.Frame({.jump = true});
    float highest = rig.Height();
    // The highest point over ten frames is kept, since the hero need not be at the top of his jump
    // on the last one.
    for (int i = 0; i < 10; ++i) {
        rig.Frame({});
        highest = std::max(highest, rig.Height());
    }
    EXPECT_EQ(highest > 0.3f, c.jumps) << "highest " << highest;
    EXPECT_FLOAT_EQ(rig.stamina.Current, c.staminaAfter);
    if (!c.jumps) {
        ASSERT_FALSE(rig.display->changes.empty());
        EXPECT_FLOAT_EQ(rig.display->changes.back(), 5.f);
    }
}

// The limit is inclusive: exactly 5 pays for a jump and leaves 0, while 4 is refused and nothing
// is taken.
INSTANTIATE_TEST_SUITE_P(Cases, StaminaJump,
                         ::testing::Values(JumpCase{"Rested", 50.f, true, 45.f},
                                           JumpCase{"JustEnough", 5.f, true, 0.f},
                                           JumpCase{"Exhausted", 4.f, false, 4.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Stamina, TheHelpOfferComesOnceEachTimeStaminaFallsBelowTheJumpCost) {
    StaminaRig rig;
    int offers = 0;
    rig.player->StaminaHelpOfferEvent.Add([&offers] { ++offers; });
    rig.stamina.Set(4.f);
    rig.Frames(10);
    EXPECT_EQ(offers, 1) << "not once a step";
    // Rising above the jump cost of 5 arms the offer again; without this step the second fall
    // would bring no new offer.
    rig.stamina.Set(50.f);
    rig.Frames(2);
    rig.stamina.Set(3.f);
    rig.Frames(10);
    EXPECT_EQ(offers, 2);
}

TEST(Stamina, TheAlarmSoundsBelowFifteenPercent) {
    StaminaRig rig;
    auto& alarm = rig.hero->AddComponent<engine::AudioSource>();
    // 22050 samples at 22050 per second make one second of sound. Together with looping, this
    // means the alarm does not run out by itself.
    alarm.clip = engine::AudioClip::FromFloats("Alarm", std::vector<float>(22050, 0.1f), 22050);
    alarm.loop = true;
    rig.player->StaminaAduioSource = &alarm;
    // Stamina is full at 100, so 14 and 16 lie on either side of the 15 percent limit.
    rig.stamina.Set(14.f);
    rig.Frame({});
    EXPECT_TRUE(alarm.isPlaying());
    rig.stamina.Set(16.f);
    rig.Frame({});
    EXPECT_FALSE(alarm.isPlaying());
}

}  // namespace
