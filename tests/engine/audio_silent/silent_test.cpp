/*
 * Checks that sources and one-shots keep their time, volume and end when no device is open and
 * nothing is mixed. The suite opens the output as Silent once, before the first fixture creates a
 * world and its AudioSystem; the tests then step the world by 0.02 s and read the state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

// A process of its own: the output is opened Silent before anything else can open a device, so
// this shows the sound's state without any OpenAL device at all.

namespace {

engine::ClipRef Clip(float seconds) {
    return engine::AudioClip::FromFloats("clip", std::vector<float>(std::size_t(seconds * 22050.f), 0.5f),
                                         22050);
}

struct SilentTest : ::testing::Test {
    // Runs before any fixture object is built, so the output is already fixed when AudioSystem::Of
    // runs.
    static void SetUpTestSuite() {
        ASSERT_EQ(engine::AudioDevice::Open(false, false), engine::AudioOutput::Silent);
    }
    testing_support::TestWorld world;
    engine::AudioSystem& audio = engine::AudioSystem::Of(world);
};

TEST_F(SilentTest, SourcesKeepTheSameStateWithNoDevice) {
    engine::GameObject& go = world.CreateObject("Source");
    go.transform().SetPosition({0.f, 0.f, 4.f});
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = Clip(0.5f);
    source.spatial = true;
    source.volume = 0.5f;
    source.Play();
    // Ten steps give 0.2 s; the fifteen below reach 0.5 s, the clip's length, where the source
    // stops and its effective volume drops to 0.
    world.Step(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.5f * 0.25f) << "1 m over 4 m";
    EXPECT_TRUE(audio.lastMix().empty());
    world.Step(15);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.effectiveVolume(), 0.f);
}

TEST_F(SilentTest, OneShotsEndWithTheirClipWithNoDevice) {
    ASSERT_NE(audio.PlayClipAtPoint(Clip(0.1f), {0.f, 0.f, 0.f}), nullptr);
    // 0.04 s of the 0.1 s clip; the four steps below make it 0.12 s.
    world.Step(2);
    EXPECT_EQ(audio.PlayingOneShots(), 1u);
    world.Step(4);
    EXPECT_EQ(audio.PlayingOneShots(), 0u);
}

}  // namespace
