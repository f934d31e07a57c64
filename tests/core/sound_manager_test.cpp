/*
 * Checks how stored volumes, mutes and the menu playlist reach audio sources. Two tests hook
 * listeners to the `SoundManager` events and compare what they are given with what is stored. The
 * level tests start a looping source, measure the mix, change one setting and measure again, so
 * they judge a ratio and not an absolute loudness. The playlist tests load a "Menu" scene through
 * `LoadMenu` and step the world; those that need the playlist free to start store
 * "PerformanceDetected" first, because the music stays silent without it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "SoundRig.h"
#include "core/BackgroundMusic.h"
#include "core/BaseProfile.h"
#include "core/BaseSoundController.h"
#include "core/LocalSoundManager.h"
#include "core/SoundManager.h"

using sound_rig::SoundTest;

namespace {

/// A looping tone under a BaseSoundController, playing.
engine::AudioSource& ControlledSource(SoundTest& t, bool inGame, bool musicPlayer) {
    // Filled in by the scene callback, so that callback has to run before `BuildScene` returns;
    // the component itself belongs to the world.
    engine::AudioSource* made = nullptr;
    t.BuildScene([&](engine::World& w) {
        engine::GameObject& go = w.CreateObject("Controlled");
        made = &go.AddComponent<engine::AudioSource>();
        made->clip = sound_rig::Tone(2.f);
        made->loop = true;
        auto& controller = go.AddComponent<BaseSoundController>();
        controller.IsInGameSound = inGame;
        controller.IsMusicPlayer = musicPlayer;
    });
    made->Play();
    return *made;
}

// The 0.6 set first makes old and new values distinguishable. `SetSoundValue(0.3f)` then raises
// both events, and each listener call is given 0.3 while `GetSoundValue` still answers 0.6. A
// listener must therefore use its argument and not read the manager back.
TEST_F(SoundTest, ListenersHearTheNewValueBeforeItIsStored) {
    SoundManager& manager = SoundManager::instance();
    manager.SetSoundValue(0.6f);
    // Listeners stay for the manager's life, so what they write must too.
    auto heard = std::make_shared<std::vector<std::pair<float, float>>>();  // (given, read meanwhile)
    auto listener = [heard, &manager](float v) { heard->push_back({v, manager.GetSoundValue()}); };
    manager.SoundChanged.Add(listener);
    manager.GameSoundChanged.Add(listener);
    manager.SetSoundValue(0.3f);
    // Two entries, one from each event. The assertion stops the test here, since the loop below
    // would pass on an empty list.
    ASSERT_EQ(heard->size(), 2u);
    for (auto [given, read] : *heard) {
        EXPECT_FLOAT_EQ(given, 0.3f);
        EXPECT_FLOAT_EQ(read, 0.6f);
    }
    EXPECT_FLOAT_EQ(manager.GetSoundValue(), 0.3f);
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.3f);
}

TEST_F(SoundTest, AMuteSilencesItsListenersWithoutTouchingTheStoredValue) {
    SoundManager& manager = SoundManager::instance();
    auto heard = std::make_shared<std::array<float, 3>>();  // sound, game, music
    // These names are references into the shared array, so each expectation sees the latest value
    // a listener wrote.
    auto& [sound, game, music] = *heard;
    manager.AddValueChangeByType(SoundManager::SoundType::Sound, [heard](float v) { (*heard)[0] = v; });
    manager.AddValueChangeByType(SoundManager::SoundType::GameSound, [heard](float v) { (*heard)[1] = v; });
    manager.AddValueChangeByType(SoundManager::SoundType::Music, [heard](float v) { (*heard)[2] = v; });
    // Muting comes before the volume change: with the mute on, setting 0.8 has to give the game
    // listener 0, while the plain sound listener and the profile both get 0.8.
    manager.SetGameSoundMuted(true);
    manager.SetSoundValue(0.8f);
    EXPECT_EQ(game, 0.f);
    EXPECT_FLOAT_EQ(sound, 0.8f);
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.8f);
    manager.SetMusicMuted(true);
    EXPECT_EQ(music, 0.f);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 1.f);
    // Lifting the mute sends the stored music value, still 1, to the listener again; no caller has
    // to remember the level from before the mute.
    manager.SetMusicMuted(false);
    EXPECT_FLOAT_EQ(music, 1.f);
}

/// What a settings change does to the mixed level of one controlled source.
struct LevelCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    bool inGame;
    bool musicPlayer;
    std::function<void(SoundManager&)> change;
    float expectedRatio;  // to the level before the change
};

// Takes the parameter interface alone because `SoundTest` already brings the test base class;
// `TestWithParam` would add a second one.
class ControlledLevel : public SoundTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ControlledLevel, TheMixFollowsTheStoredVolumesAndTheMutesAtOnce) {
    const LevelCase& c = GetParam();
    ControlledSource(*this, c.inGame, c.musicPlayer);
    float before = SettledLevel();
    // Guards the division below, and also the cases expecting 0, which a source that never sounded
    // would satisfy.
    ASSERT_GT(before, 0.1f);
    c.change(SoundManager::instance());
    EXPECT_NEAR(SettledLevel() / before, c.expectedRatio, 0.03f);
}

// The rows pair each setting with a source it must reach and, for the music volume and the pause
// mute, with one it must leave alone. The sound volume scales interface and in-game sounds alike,
// while the game mute silences only the in-game one.
const LevelCase kLevelCases[] = {
    {"SoundHalvedHalvesAnInterfaceSound", false, false, [](SoundManager& m) { m.SetSoundValue(0.5f); }, 0.5f},
    {"SoundHalvedHalvesAnInGameSound", true, false, [](SoundManager& m) { m.SetSoundValue(0.5f); }, 0.5f},
    {"MusicHalvedReachesAMusicPlayerAtOnce", false, true, [](SoundManager& m) { m.SetMusicValue(0.5f); },
     0.5f},
    {"MusicLeavesAnInterfaceSoundAlone", false, false, [](SoundManager& m) { m.SetMusicValue(0.5f); }, 1.f},
    {"PauseMuteSilencesAnInGameSound", true, false, [](SoundManager& m) { m.SetGameSoundMuted(true); }, 0.f},
    {"PauseMuteLeavesAnInterfaceSound", false, false, [](SoundManager& m) { m.SetGameSoundMuted(true); },
     1.f},
    {"MusicMuteSilencesAMusicPlayer", false, true, [](SoundManager& m) { m.SetMusicMuted(true); }, 0.f},
};

INSTANTIATE_TEST_SUITE_P(Settings, ControlledLevel, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, PauseSilencesTheGameSoundsAndResumeGoesOnFromTheSamePlace) {
    engine::AudioSource& inGame = ControlledSource(*this, true, false);
    float playing = SettledLevel();
    ASSERT_GT(playing, 0.1f);
    GameplayUtils::PauseGame();
    // Read after the pause; the unchanged time two lines down shows that the clip is halted, not
    // merely played at zero volume.
    float at = inGame.time();
    EXPECT_EQ(SettledLevel(10), 0.f);
    EXPECT_EQ(inGame.time(), at);
    GameplayUtils::ResumeGame();
    EXPECT_NEAR(SettledLevel() / playing, 1.f, 0.03f);
    // The measurement after resuming moves the clip on by 0.06 s, so a source that went on from
    // its place stands at `at + 0.06`.
    EXPECT_NEAR(inGame.time(), at + 0.06f, 1e-4f);
}

TEST_F(SoundTest, VolumesPersistInTheProfileAcrossARestart) {
    SoundManager::instance().SetSoundValue(0.3f);
    SoundManager::instance().SetMusicValue(0.f);  // the music toggle turned off
    Restart();
    // Fetched again after `Restart`, so the values read below are those of the restarted game.
    SoundManager& manager = SoundManager::instance();
    EXPECT_FLOAT_EQ(manager.GetSoundValue(), 0.3f);
    EXPECT_EQ(manager.GetMusicValue(), 0.f);
    engine::AudioSource& music = ControlledSource(*this, false, true);
    EXPECT_EQ(SettledLevel(), 0.f);
    EXPECT_FLOAT_EQ(music.volume, 0.f);
    world->CreateObject("Settings").AddComponent<LocalSoundManager>().SetMusicVolume(1.f);
    // The expected 0.3 is the restored sound value 0.3 times the new music value 1: a music player
    // follows both settings.
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
    EXPECT_GT(SettledLevel(), 0.05f);
}

/// The background music in a "Menu" scene.
struct MusicTest : SoundTest {
    // The two clips carry different names so that a test can tell which one is playing, and are
    // short enough for many changes within a few seconds.
    std::vector<engine::ClipRef> playlist{sound_rig::Tone(0.2f, 220.f, "A"),
                                          sound_rig::Tone(0.2f, 330.f, "B")};
    void LoadMenu(std::vector<engine::ClipRef> clips) {
        // The builder keeps its own copy of the clips because it runs again whenever "Menu" is
        // loaded, after the argument is gone.
        world->sceneRegistry().Add("Menu", [clips](engine::World& w, engine::Scene&) {
            engine::GameObject& go = w.CreateObject("BackgroundMusic");
            go.AddComponent<engine::AudioSource>();
            go.AddComponent<BackgroundMusic>().Clips = clips;
        });
        world->LoadSceneNow("Menu");
    }
};

TEST_F(MusicTest, TheMenuPlaylistWaitsForTheFirstRunBenchmark) {
    LoadMenu(playlist);
    world->Step(5);
    ASSERT_NE(BackgroundMusic::instance(), nullptr);
    EXPECT_FALSE(BackgroundMusic::instance()->GetAudioSource()->isPlaying());
    BaseProfile::StoreValue(true, "PerformanceDetected");
    // The flag is stored after the first load, so the scene is loaded a second time before
    // playback is expected.
    world->LoadSceneNow("Menu");
    world->Step(2);
    EXPECT_TRUE(BackgroundMusic::instance()->GetAudioSource()->isPlaying());
}

TEST_F(MusicTest, APlaylistClipNeverFollowsItself) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    LoadMenu(playlist);
    engine::AudioSource* source = BackgroundMusic::instance()->GetAudioSource();
    std::vector<std::string> order;
    for (int frame = 0; frame < 200; ++frame) {
        world->Step();
        // A name is added only when it differs from the last one, so a clip played twice running
        // adds nothing and leaves the list shorter. At 0.02 s a frame a clip lasts about 10
        // frames, which gives up to about 20 entries in 200 frames.
        if (source->clip && (order.empty() || order.back() != source->clip->name()))
            order.push_back(source->clip->name());
    }
    // 4 s of 0.2 s clips: each clip change is to the other clip.
    EXPECT_GE(order.size(), 15u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
}

TEST_F(MusicTest, AnEmptyPlaylistPlaysNothingAndDoesNotFail) {
    // With the flag stored, the benchmark no longer holds the music back, which leaves the empty
    // list as the reason for silence.
    BaseProfile::StoreValue(true, "PerformanceDetected");
    LoadMenu({});
    world->Step(10);
    EXPECT_FALSE(BackgroundMusic::instance()->GetAudioSource()->isPlaying());
}

TEST_F(MusicTest, TheMusicSourceStartsAtTheMusicValueAndFollowsChangesAtHalf) {
    LoadMenu(playlist);
    engine::AudioSource* source = BackgroundMusic::instance()->GetAudioSource();
    EXPECT_FLOAT_EQ(source->volume, 1.f);
    // Sets the value that already applies, yet the source drops from 1 to 0.5: the halving belongs
    // to the change event, not to the starting volume.
    SoundManager::instance().SetMusicValue(1.f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

TEST_F(MusicTest, ALaterCopyRemovesItselfAndTheFirstSurvivesLoads) {
    LoadMenu(playlist);
    BackgroundMusic* first = BackgroundMusic::instance();
    world->LoadSceneNow("Menu");
    // The step gives the second copy time to be removed before the objects are counted.
    world->Step();
    EXPECT_EQ(BackgroundMusic::instance(), first);
    EXPECT_EQ(world->FindObjectsOfType<BackgroundMusic>().size(), 1u);
}

}  // namespace
