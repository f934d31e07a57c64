/*
 * Plays generated tones through the audio system on the loopback device and measures the mix that
 * comes out. The fixture gives each test a fresh world with its AudioSystem; MakeSource adds a
 * source, the test configures and starts it, and stepping the world produces the mix that
 * lastLevel and lastMix describe. A default step is 0.02 s, so the time checks are step counts in
 * disguise, including the three steps hidden in SettledLevel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::ClipRef;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

/// A steady 220 Hz tone of `seconds`, amplitude 0.5.
ClipRef Tone(float seconds, const std::string& name = "tone") {
    // The sample count is truncated to a whole number: 0.1 s gives 2205 samples, 2 s gives 44100.
    std::vector<float> samples(std::size_t(seconds * 22050.f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(float(i) * 2.f * 3.14159265f * 220.f / 22050.f);
    return AudioClip::FromFloats(name, samples, 22050);
}

// Member order matters: the world has to exist before AudioSystem::Of can be asked for its audio
// system, and it is destroyed last.
struct AudioTest : ::testing::Test {
    TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world);
    ClipRef tone = Tone(2.f);

    // Hands back a source that is not playing yet, so the test can still set the group, loop or
    // maximum distance before Play. The source is a component of an object in the world, which
    // owns it.
    AudioSource& MakeSource(const std::string& name, Vector3 at = {0.f, 0.f, 0.f}, bool spatial = false) {
        engine::GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        AudioSource& source = go.AddComponent<AudioSource>();
        source.clip = tone;
        source.spatial = spatial;
        return source;
    }
    /// The level of the mix after a few frames, past the mixer's start-up ramp.
    float SettledLevel() {
        // Moves playback on by 0.06 s, which tests that compare time() have to include.
        world.Step(3);
        return audio.lastLevel();
    }
};

TEST_F(AudioTest, RunsOnALoopbackDeviceWhenThereIsNoScreen) {
    EXPECT_EQ(engine::AudioDevice::output(), engine::AudioOutput::Loopback);
    world.Step();
    EXPECT_EQ(audio.lastMix().size(), 2u * 441u) << "one frame of 0.02 s at 22050 Hz stereo";
    EXPECT_EQ(audio.lastLevel(), 0.f);
}

TEST_F(AudioTest, TheMixedLevelFollowsTheVolumeAndTheGroup) {
    struct Case {
        const char* name;
        float volume;
        float groupVolume;
        float expectedRatio;  // to the level at volume 1
    };
    const Case cases[] = {{"half volume", 0.5f, 1.f, 0.5f},
                          {"half group", 1.f, 0.5f, 0.5f},
                          {"quarter through both", 0.5f, 0.5f, 0.25f},
                          {"muted group", 1.f, 0.f, 0.f}};
    AudioSource& source = MakeSource("Source");
    source.loop = true;
    source.Play();
    // Reference level with no group assigned and the volume untouched. The cases are compared as
    // ratios to it, so they don't depend on the absolute scale of the mix.
    float full = SettledLevel();
    // An assertion, because the loop divides by this level.
    ASSERT_GT(full, 0.1f);
    engine::AudioMixerGroup& group = audio.Group("Sounds");
    source.group = &group;
    for (const Case& c : cases) {
        source.volume = c.volume;
        group.volume = c.groupVolume;
        // The measured level gets a wide tolerance, while the computed effectiveVolume has to
        // match the product closely: 0.5 * 0.5 = 0.25.
        EXPECT_NEAR(SettledLevel() / full, c.expectedRatio, 0.03f) << c.name;
        EXPECT_NEAR(source.effectiveVolume(), c.volume * c.groupVolume, 1e-6f) << c.name;
    }
}

TEST_F(AudioTest, APointSoundIsLouderNearTheListenerAndSilentBeyondItsMaxDistance) {
    struct Case {
        const char* name;
        float distance;
    };
    const Case cases[] = {{"near", 2.f}, {"far", 20.f}, {"beyond the max distance", 60.f}};
    std::vector<float> levels;
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(c.name, {0.f, 0.f, c.distance}, true);
        source.maxDistance = 50.f;
        source.Play();
        levels.push_back(SettledLevel());
        // Stopped and stepped once before the next case, so that each level holds one source
        // alone.
        source.Stop();
        world.Step();
    }
    EXPECT_GT(levels[0], 0.05f);
    // Asks for a factor of 3 where 1 / distance gives 10, which leaves room for measuring.
    EXPECT_GT(levels[0], 3.f * levels[1]) << "1 / distance: 2 m is ten times 20 m";
    EXPECT_GT(levels[1], 0.f);
    EXPECT_EQ(levels[2], 0.f);
}

TEST_F(AudioTest, TheListenerFollowsTheViewCamera) {
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({300.f, 0.f, 0.f});
    // 1 m from the camera but 300 m from the origin, far beyond the maximum distance of 50. It can
    // be heard only if the listener is at the camera, and falls silent once the camera moves to
    // the origin.
    AudioSource& source = MakeSource("Far from the origin", {300.f, 0.f, 1.f}, true);
    source.maxDistance = 50.f;
    source.loop = true;
    source.Play();
    EXPECT_GT(SettledLevel(), 0.05f);
    EXPECT_EQ(audio.listener().position, Vector3(300.f, 0.f, 0.f));
    cameraObject.transform().SetPosition({0.f, 0.f, 0.f});
    EXPECT_EQ(SettledLevel(), 0.f);
}

TEST_F(AudioTest, AClipPlaysForItsLengthAndAScheduledStartWaits) {
    AudioSource& source = MakeSource("Source");
    source.clip = Tone(0.5f);
    // The delay is five steps. After four the source counts as playing but its time is still 0;
    // after ten, 0.2 s have passed and 0.1 s of the clip is played; after thirty, 0.6 s cover the
    // delay and the whole 0.5 s clip.
    source.PlayDelayed(0.1f);
    world.Step(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    EXPECT_EQ(audio.lastLevel(), 0.f);
    world.Step(6);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    EXPECT_GT(audio.lastLevel(), 0.f);
    world.Step(20);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.lastLevel(), 0.f);
}

TEST_F(AudioTest, APausedGroupHoldsItsSourcesInPlace) {
    AudioSource& source = MakeSource("Source");
    engine::AudioMixerGroup& group = audio.Group("Game");
    source.group = &group;
    source.Play();
    world.Step(10);
    float at = source.time();
    group.paused = true;
    world.Step(10);
    // Compared exactly, since a held source must not advance at all. It still counts as playing,
    // so isPlaying does not tell a paused group from a running one.
    EXPECT_EQ(source.time(), at);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.lastLevel(), 0.f);
    group.paused = false;
    EXPECT_GT(SettledLevel(), 0.1f);
    // The 0.06 s are the three steps of SettledLevel: playback resumes where it stopped and does
    // not skip the paused time.
    EXPECT_NEAR(source.time(), at + 0.06f, 1e-4f);
}

TEST_F(AudioTest, DisablingASourceStopsIt) {
    AudioSource& source = MakeSource("Source");
    source.loop = true;
    source.Play();
    world.Step(2);
    source.gameObject().SetActive(false);
    // Checked before any step: deactivating the object stops the source at once.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(SettledLevel(), 0.f);
}

TEST_F(AudioTest, OneShotsComeFromAPoolAndEndWithTheirClip) {
    ClipRef shortClip = Tone(0.1f);
    EXPECT_EQ(audio.PlayClipAtPoint(nullptr, {0.f, 0.f, 0.f}), nullptr);
    // Five more requests than there are voices. Each still returns a source, yet the number
    // playing stays at kOneShotVoices, so a full pool does not refuse a new sound.
    for (std::size_t i = 0; i < AudioSystem::kOneShotVoices + 5; ++i)
        ASSERT_NE(audio.PlayClipAtPoint(shortClip, {0.f, 0.f, 1.f}), nullptr);
    EXPECT_EQ(audio.PlayingOneShots(), AudioSystem::kOneShotVoices);
    EXPECT_GT(SettledLevel(), 0.f);
    // SettledLevel has used 0.06 s of the 0.1 s clip; three more steps bring it to 0.12 s, past
    // the end.
    world.Step(3);
    EXPECT_EQ(audio.PlayingOneShots(), 0u);
    EXPECT_EQ(audio.lastLevel(), 0.f);
}

}  // namespace
