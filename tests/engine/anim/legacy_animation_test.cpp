/*
 * Drives the Animation component on a rig by stepping a test world, then reads bone yaws and the
 * playing flags. Clips are registered under a name, or assigned as the default, and started by
 * Play, by CrossFade or by the component itself. Poses change only as the world steps, so each yaw
 * check follows a run of frames whose total time gives the expected angle.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"
#include "engine/anim/Animation.h"
#include "support/LogCapture.h"

using namespace engine;
using anim_test::Rig;
using anim_test::Sweep;
using anim_test::Yaw;
using testing_support::TestWorld;

namespace {

struct WrapCase {
    const char* name;
    WrapMode mode;
    float seconds;  // played of a 1 s sweep from 0 to 100 degrees
    // Past the 1 s end the modes part: at 1.25 s Loop is 0.25 s into a new pass at 25 degrees,
    // while PingPong has come back from 100 to 75.
    float yaw;
    bool playing;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapModeTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapModeTest, TheClipsEndFollowsItsWrapMode) {
    const WrapCase& c = GetParam();
    TestWorld world;
    Rig rig(world);
    auto& player = rig.body->AddComponent<Animation>();
    player.AddClip(Sweep("sweep", "arm", 0.f, 100.f), "sweep");
    player.wrapMode = c.mode;
    ASSERT_TRUE(player.Play("sweep"));

    world.RunFor(c.seconds, 0.05f);

    EXPECT_EQ(player.IsPlaying("sweep"), c.playing);
    EXPECT_NEAR(Yaw(rig.arm->localRotation()), c.yaw, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WrapModeTest,
    testing::Values(WrapCase{"OnceMidway", WrapMode::Once, 0.5f, 50.f, true},
                    WrapCase{"OnceStopsAtTheEnd", WrapMode::Once, 1.5f, 100.f, false},
                    WrapCase{"LoopStartsOver", WrapMode::Loop, 1.25f, 25.f, true},
                    WrapCase{"PingPongComesBack", WrapMode::PingPong, 1.25f, 75.f, true},
                    WrapCase{"ClampForeverHolds", WrapMode::ClampForever, 3.f, 100.f, true}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(LegacyAnimationTest, TheDefaultClipPlaysByItselfAtStart) {
    TestWorld world;
    Rig rig(world);
    auto& player = rig.body->AddComponent<Animation>();
    // Neither AddClip nor Play is called: the component must start this clip itself and know it by
    // the clip's own name.
    player.clip = Sweep("wave", "arm", 0.f, 100.f);
    // 0.5 s in all, half of the sweep, hence 50 degrees.
    world.Step(10, 0.05f);
    EXPECT_TRUE(player.IsPlaying("wave"));
    EXPECT_NEAR(Yaw(rig.arm->localRotation()), 50.f, 0.5f);
}

TEST(LegacyAnimationTest, CrossFadeBlendsIntoTheNewClipAndStopsTheOld) {
    TestWorld world;
    Rig rig(world);
    auto& player = rig.body->AddComponent<Animation>();
    // Looping clips don't stop by reaching their end, so when "down" stops below, the fade is the
    // cause.
    player.wrapMode = WrapMode::Loop;
    player.AddClip(anim_test::Hold("down", "arm", 0.f), "down");
    player.AddClip(anim_test::Hold("up", "arm", 80.f), "up");
    player.Play("down");
    world.Step(2, 0.1f);

    ASSERT_TRUE(player.CrossFade("up", 0.4f));
    // 0.2 s of a 0.4 s fade: 0 and 80 degrees weigh half each and give 40, with both clips still
    // playing.
    world.Step(2, 0.1f);
    EXPECT_NEAR(Yaw(rig.arm->localRotation()), 40.f, 0.5f);
    EXPECT_TRUE(player.IsPlaying("down"));
    world.Step(2, 0.1f);
    EXPECT_NEAR(Yaw(rig.arm->localRotation()), 80.f, 0.5f);
    EXPECT_FALSE(player.IsPlaying("down"));
    EXPECT_TRUE(player.IsPlaying("up"));

    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST(LegacyAnimationTest, AnUnknownClipIsLoggedAndNothingStarts) {
    // Must exist before the failing calls, to catch what they log.
    testing_support::LogCapture log;
    TestWorld world;
    Rig rig(world);
    auto& player = rig.body->AddComponent<Animation>();
    player.AddClip(anim_test::Hold("down", "arm", 0.f), "down");
    EXPECT_FALSE(player.Play("jump"));
    EXPECT_FALSE(player.CrossFade("jump"));
    // A failed call returns false and leaves the player idle, though a valid clip is registered.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log.Contains("'jump'"));
}

}  // namespace
