/*
 * Runs the real menu and benchmark scenes to check that a device is measured once and that the
 * benchmark's screen stays readable. The first fixture can rebuild its world while keeping its
 * profile, which imitates closing and reopening the game: the first start goes from menu to
 * benchmark and back with a quality step stored, the second stays in the menu. The second fixture
 * loads the benchmark directly at several screen sizes and inspects the texts' contents and
 * rectangles while it is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Scenes.h"
#include "core/BaseProfile.h"
#include "core/QualityManager.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/GameScene.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using Game::GlobalComponent::Quality::QualityManager;

namespace {

/// The real menu and benchmark scenes, started the way a first run starts them.
class FirstRunTest : public ::testing::Test {
  protected:
    // Outlives every world made in a test, so what the first start stores is still there for the
    // second.
    testing_support::Profile profile;
    std::unique_ptr<testing_support::TestWorld> world;
    testing_support::LogCapture log;

    // The world goes first, while the log capture and the profile still exist.
    void TearDown() override { world.reset(); }
    /// A new process opening the menu.
    void StartAtMenu() {
        // Destroys the old world before the new one is built; assigning alone would have both
        // alive for a moment.
        world.reset();
        world = std::make_unique<testing_support::TestWorld>();
        content::RegisterScenes(world->sceneRegistry());
        world->LoadSceneNow("Menu");
    }
    std::string Scene() const { return world->activeScene()->name(); }
    // The default of false makes a profile with no stored value count as not yet measured.
    static bool Detected() { return BaseProfile::ResolveValue<bool>("PerformanceDetected", false); }
};

TEST_F(FirstRunTest, TheFirstRunMeasuresTheDeviceStoresAStepAndNeverMeasuresAgain) {
    StartAtMenu();
    world->Step(2);
    ASSERT_EQ(Scene(), "PerformanceDetecting");
    // Still false while the benchmark runs: the flag is expected only once there is a result.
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
    // The checks above read the stored choice; this one reads the engine's active level, which is
    // why the menu gets a few frames first.
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), QualityManager::HighQualityLevelIndex);

    // Without clearing, the first run's event would still be in the log and the last check would
    // fail. From here on, any such event means a second measurement.
    log.Clear();
    world->RunFor(2.f);
    EXPECT_EQ(Scene(), "Menu");
    StartAtMenu();
    world->RunFor(2.f);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(log.Contains("set-initial-quality"));
}

struct ScreenCase {
    const char* name;
    engine::Vector2 size;
};

/// The benchmark's screen as the player reads it while it runs.
class BenchmarkScreen : public ::testing::TestWithParam<ScreenCase> {
  protected:
    BenchmarkScreen() {
        content::RegisterScenes(rig.world.sceneRegistry());
        // The size is set before the scene loads, so the screen is laid out for it from the start.
        rig.input.SetScreenSize(GetParam().size);
        rig.world.LoadSceneNow("PerformanceDetecting");
        // Long enough for the progress to leave 0%, short enough that the benchmark has not yet
        // returned to the menu; the test relies on both.
        rig.world.Step(30);
    }
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* go = rig.world.Find(path);
        // A missing object gives an empty rectangle, and `TextOf` likewise an empty string, so a
        // wrong path does not crash the test. Paths must name UI objects, since the cast is
        // unchecked.
        return go ? static_cast<engine::RectTransform&>(go->transform()).screenRect() : engine::Rect{};
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = rig.world.Find(path);
        return go ? go->GetComponent<engine::Text>()->text : std::string();
    }

    // Declared before the event system, which is built from its world and input and must be
    // destroyed first.
    testing_support::GameScene rig;
    engine::EventSystem events{rig.world, rig.input};
};

// Strict comparisons let rectangles share an edge: spans 0 to 10 and 10 to 20 do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_P(BenchmarkScreen, EveryLineIsCaptionedOnScreenAndApartFromTheOthers) {
    ASSERT_EQ(rig.world.activeScene()->name(), "PerformanceDetecting");
    EXPECT_EQ(TextOf("Canvas/Screen/Heading/Title"), "Checking your device");
    EXPECT_EQ(TextOf("Canvas/Screen/Band/ProgressCaption"), "Progress");
    EXPECT_EQ(TextOf("Canvas/Screen/Band/RAMCaption"), "Memory (MB):");
    EXPECT_FALSE(TextOf("Canvas/Screen/Band/RAM").empty()) << "the memory found";
    EXPECT_NE(TextOf("Canvas/Screen/Band/ProgressText"), "0%") << "the progress moves";
    auto texts = rig.world.Find("Canvas/Screen")->GetComponentsInChildren<engine::Text>();
    // Guards the loops below, which would pass without checking anything if no texts were found.
    ASSERT_GE(texts.size(), 6u);
    const engine::Vector2 screen = GetParam().size;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& a = static_cast<engine::RectTransform&>(texts[i]->gameObject().transform()).screenRect();
        const std::string name = texts[i]->gameObject().name();
        EXPECT_TRUE(a.min.x >= 0.f && a.min.y >= 0.f && a.max().x <= screen.x && a.max().y <= screen.y)
            << name;
        // Starting at i + 1 compares each pair once and no text with itself; six texts make 15
        // pairs.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto& b =
                static_cast<engine::RectTransform&>(texts[j]->gameObject().transform()).screenRect();
            EXPECT_FALSE(Overlap(a, b)) << name << " and " << texts[j]->gameObject().name();
        }
    }
    // The percentage sits on its bar, the bar inside the band behind them.
    EXPECT_TRUE(RectOf("Canvas/Screen/Band/ProgressBar")
                    .Contains(RectOf("Canvas/Screen/Band/ProgressText").center()));
}

// Two 16:9 sizes and a 4:3 one, so the layout is tried both smaller and in another shape.
INSTANTIATE_TEST_SUITE_P(Screens, BenchmarkScreen,
                         ::testing::Values(ScreenCase{"Small720x405", {720.f, 405.f}},
                                           ScreenCase{"Small800x600", {800.f, 600.f}},
                                           ScreenCase{"Default1280x720", {1280.f, 720.f}}),
                         testing_support::ByName{});

}  // namespace
