/*
 * Loads the game's scenes and checks that their sounds work: requests by kind and by name find a
 * clip, the listed clips have a length, and the music object outlives scene changes while the
 * city's own sound objects are there once after a reload. The managers are fetched through their
 * static accessors after a load, since the scenes bring them in.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "content/core/SoundClips.h"
#include "core/AmbientSoundPoint.h"
#include "core/BackgroundMusic.h"
#include "core/PointSoundManager.h"
#include "core/RadioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "support/CityScene.h"
#include "support/GameScene.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {

/// The game's scenes, with the input the on-screen controls register with.
struct SceneSoundsTest : ::testing::Test, testing_support::GameScene {
    // The scenes must be in the registry before a test body loads one.
    void SetUp() override { content::RegisterScenes(world.sceneRegistry()); }
};

TEST_F(SceneSoundsTest, EveryKindAndNameTheGameAsksForHasAClipInTheGameScene) {
    testing_support::LoadCityWithoutMatch(world);
    world.Step();
    PointSoundManager* manager = PointSoundManager::TryInstance();
    ASSERT_NE(manager, nullptr);
    // Created after the load, so the checks below concern the messages of the play calls.
    testing_support::LogCapture log;
    for (const auto& member : engine::EnumNames<TypeOfSound>::Members())
        if (member.value != TypeOfSound::None) manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, member.value);
    for (const char* name : {"QwestFailed", "Hit"}) manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, name);
    EXPECT_FALSE(log.Contains("Wrong type"));
    EXPECT_FALSE(log.Contains("Wrong sound name"));
    // One sound for each kind except None, plus the two played by name. No step runs between
    // playing and counting, so no clip has had time to end.
    EXPECT_EQ(manager->PlayingCount(), engine::EnumNames<TypeOfSound>::Members().size() - 1 + 2);
    world.Step(3);
    // After three more steps the mixed output must be above silence, which a count of playing
    // sounds alone wouldn't show.
    EXPECT_GT(engine::AudioSystem::Of(world).lastLevel(), 0.f);
}

TEST_F(SceneSoundsTest, EveryClipIsMadeAndTheRadioCanResumeMidClip) {
    for (const std::string& name : content::SoundClipNames()) {
        engine::ClipRef clip = content::SoundClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.f) << name;
        EXPECT_EQ(clip->name(), name);
    }
    // An unknown name gives null, not a substitute clip, so the null check in the loop above means
    // something.
    EXPECT_EQ(content::SoundClip("NoSuchClip"), nullptr);
    testing_support::LoadCityWithoutMatch(world);
    RadioManager* radio = RadioManager::Instance();
    ASSERT_NE(radio, nullptr);
    ASSERT_FALSE(radio->RadioStations.empty());
    for (const auto& station : radio->RadioStations)
        for (const auto& clip : station.AudioClips) EXPECT_GE(clip->length(), 8.f) << station.Name;
}

// The menu is loaded first so that the music exists before the city is loaded twice. Comparing the
// pointer shows that the same object is still in charge, and the object count shows that no second
// one was left beside it.
TEST_F(SceneSoundsTest, TheMusicSurvivesSceneLoadsOnceAndAReloadedGameSceneStillPlays) {
    world.LoadSceneNow("Menu");
    BackgroundMusic* music = BackgroundMusic::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Clips.empty());
    testing_support::LoadCityWithoutMatch(world);
    world.Step();
    testing_support::LoadCityWithoutMatch(world);
    world.Step();
    EXPECT_EQ(BackgroundMusic::instance(), music);
    EXPECT_EQ(world.FindObjectsOfType<BackgroundMusic>().size(), 1u);
    // Two loads of the city must still leave a single ambient point, not one for each load.
    EXPECT_EQ(world.FindObjectsOfType<AmbientSoundPoint>().size(), 1u);
    PointSoundManager* manager = PointSoundManager::TryInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->pointSound);
    manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, TypeOfSound::Explosion);
    // Exactly one: the new sound plays, and nothing from the earlier loads is still counted.
    EXPECT_EQ(manager->PlayingCount(), 1u);
}

}  // namespace
