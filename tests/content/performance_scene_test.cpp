#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Scenes.h"
#include "core/BaseProfile.h"
#include "core/QualityManager.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using Game::GlobalComponent::Quality::QualityManager;

namespace {

/// The real menu and benchmark scenes, started the way a first run starts them.
class FirstRunTest : public ::testing::Test {
  protected:
    engine::MemoryPreferenceStore store;
    std::unique_ptr<testing_support::TestWorld> world;
    testing_support::LogCapture log;

    void SetUp() override { engine::PlayerPrefs::SetStore(&store); }
    void TearDown() override {
        world.reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    /// A new process opening the menu.
    void StartAtMenu() {
        world.reset();
        world = std::make_unique<testing_support::TestWorld>();
        content::RegisterScenes(world->sceneRegistry());
        world->LoadSceneNow("Menu");
    }
    std::string Scene() const { return world->activeScene()->name(); }
    static bool Detected() { return BaseProfile::ResolveValue<bool>("PerformanceDetected", false); }
};

TEST_F(FirstRunTest, TheFirstRunMeasuresTheDeviceStoresAStepAndNeverMeasuresAgain) {
    StartAtMenu();
    world->Step(2);
    ASSERT_EQ(Scene(), "PerformanceDetecting");
    EXPECT_FALSE(Detected());
    // Frames of 0.02 s: 50 frames a second score 86 of the frame-rate test, the object test
    // loses nothing, so the mean of about 93 is the High step.
    world->RunFor(6.f);
    ASSERT_EQ(Scene(), "Menu");
    EXPECT_TRUE(Detected());
    EXPECT_EQ(QualityManager::QualityLevel(), QualityManager::HighQualityLevelIndex);
    EXPECT_EQ(QualityManager::FarClipPlane(), QualityManager::HighQualityClipPlane);
    EXPECT_TRUE(log.Contains("Analytics: Dummy event hit. 'set-initial-quality.HighQuality = 3'"));
    EXPECT_TRUE(log.Contains("InstantiateTest 100"));
    // The menu's quality manager puts the chosen step in place.
    world->Step(3);
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), QualityManager::HighQualityLevelIndex);

    log.Clear();
    world->RunFor(2.f);
    EXPECT_EQ(Scene(), "Menu");
    StartAtMenu();
    world->RunFor(2.f);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(log.Contains("set-initial-quality"));
}

}  // namespace
