/*
 * Checks the pause and screenshot helpers of GameplayUtils, both directly and through the in-game
 * UI. The pause tests change the global time scale and compare it with the scale that the pause
 * remembered. The screenshot tests replace the clock, the render backend and the user data folder,
 * so that the expected file name can be computed and the written PNG measured. These replacements
 * are global state, which is why the fixture undoes them after each test.
 */
#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameplayUtils.h"
#include "core/Utils.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"
#include "engine/storage/DataFolders.h"
#include "hud/UIGame.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using engine::Time;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

/// Counts the physics steps it gets.
class StepCounter : public engine::Component {
  public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

struct PauseTest : ::testing::Test {
    TestWorld world;
    // Built from `world` in its initializer, so it has to stay declared after it.
    StepCounter& counter = world.CreateObject("Counter").AddComponent<StepCounter>();
    void TearDown() override { Time::SetTimeScale(1.f), GameplayUtils::ResumeGame(); }
};

TEST_F(PauseTest, ResumeRestoresTheRunningScaleTheFirstPauseRemembered) {
    // 's' sets the time scale, 'p' pauses, 'r' resumes.
    struct Step {
        char op;
        float scale = 0.f;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float expected;
    };
    // Traced for the first case: the pause at 0.5 remembers 0.5 and stops time, the second pause
    // finds time already stopped and leaves the memory alone, and the resume brings back 0.5. In
    // the second case the pause at scale 0 likewise keeps the earlier 2. The cases share the
    // global state, so each one sets its own scale first.
    const Case cases[] = {
        {"pause, pause, resume", {{'s', 0.5f}, {'p'}, {'p'}, {'r'}}, 0.5f},
        {"a scale stopped by others is not remembered",
         {{'s', 2.f}, {'p'}, {'r'}, {'s', 0.f}, {'p'}, {'r'}},
         2.f},
        {"resume without a pause restores the last remembered",
         {{'s', 0.25f}, {'p'}, {'r'}, {'s', 3.f}, {'r'}},
         0.25f},
    };
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            if (step.op == 's') Time::SetTimeScale(step.scale);
            if (step.op == 'p') {
                GameplayUtils::PauseGame();
                EXPECT_TRUE(GameplayUtils::OnPause()) << c.name;
            }
            if (step.op == 'r') GameplayUtils::ResumeGame();
        }
        EXPECT_FALSE(GameplayUtils::OnPause()) << c.name;
        EXPECT_EQ(Time::TimeScale(), c.expected) << c.name;
        EXPECT_EQ(GameplayUtils::RememberedTimeScale(), c.expected) << c.name;
    }
}

TEST_F(PauseTest, NoPhysicsStepRunsWhilePaused) {
    world.Step(5);
    ASSERT_EQ(counter.steps, 5);
    GameplayUtils::PauseGame();
    world.Step(5);
    EXPECT_EQ(counter.steps, 5);
    GameplayUtils::ResumeGame();
    world.Step(5);
    EXPECT_EQ(counter.steps, 10);
}

TEST_F(PauseTest, TheInGameUiPausesAfterItsSubscribersAndItsCreationResumes) {
    UIGame& ui = world.CreateObject("UIGame").AddComponent<UIGame>();
    std::vector<float> scaleSeen;
    // The subscriber notes the scale at the moment it is called. Seeing 0.5 and not 0 proves that
    // the event fires before the pause takes hold.
    ui.OnPausePanelOpen.Add([&] { scaleSeen.push_back(Time::TimeScale()); });
    Time::SetTimeScale(0.5f);
    ui.Pause();
    EXPECT_EQ(scaleSeen, std::vector<float>{0.5f});
    EXPECT_TRUE(GameplayUtils::OnPause());
    // Creating another UIGame while the game is paused lifts the pause, so a UI built after a
    // scene change does not start with time stopped.
    world.CreateObject("UIGame2").AddComponent<UIGame>();
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

engine::DateTime At(int year, int month, int day, int hour, int minute, int second) {
    engine::DateTime t;
    t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
    return t;
}

TEST(ScreenshotNameTest, UsesTheTwelveHourClockWithoutAmOrPm) {
    struct Case {
        int width, height;
        engine::DateTime time;
        const char* expected;
    };
    // The hour is taken on a twelve-hour dial, so 15 becomes 03 while both 0 and 12 become 12. The
    // first two cases therefore share one name. Every field has two digits: the year 2009 gives
    // 09.
    const Case cases[] = {
        {1280, 720, At(2024, 3, 7, 15, 4, 5), "/screen-1280x720-240307-030405.png"},
        {1280, 720, At(2024, 3, 7, 3, 4, 5), "/screen-1280x720-240307-030405.png"},
        {2560, 1440, At(2024, 3, 7, 0, 30, 0), "/screen-2560x1440-240307-123000.png"},
        {2560, 1440, At(2024, 3, 7, 12, 0, 9), "/screen-2560x1440-240307-120009.png"},
        {800, 600, At(2009, 12, 31, 23, 59, 59), "/screen-800x600-091231-115959.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameplayUtils::ScreenshotName(c.width, c.height, c.time), c.expected) << c.expected;
}

struct Png {
    int width = 0, height = 0;
    bool ok = false;
};

Png ReadPngSize(const std::string& path) {
    Png png;
    int channels = 0;
    // stbi_info reads the size from the image header without decoding the pixels, and returns 0
    // for a file that is missing or not an image.
    png.ok = stbi_info(path.c_str(), &png.width, &png.height, &channels) != 0;
    return png;
}

/// A small screen (the software capture stays cheap), a fixed clock and a temporary data folder.
struct ScreenshotTest : ::testing::Test {
    // Declared before the world, so the folder is destroyed after it.
    TempDir folder;
    TestWorld world;
    std::int64_t nowMs = 1709823845000;  // a fixed moment; its local time depends on the zone

    void SetUp() override {
        engine::DataFolders::SetUserDataOverride(folder.Path());
        // The capture size follows this 64 x 36 screen; the expected names and the PNG sizes below
        // are multiples of it.
        engine::RenderSystem::Of(world).SetBackend(
            std::make_unique<engine::NullBackend>(engine::Vector2{64.f, 36.f}));
        // The source reads `nowMs` at each call, so a test moves the clock just by changing the
        // field.
        engine::Clock::SetSource([this] { return nowMs; });
    }
    void TearDown() override {
        // The installed source captures this fixture, so it has to go before the fixture does;
        // otherwise a later clock read would follow a dangling pointer.
        engine::Clock::SetSource({});
        engine::DataFolders::SetUserDataOverride("");
    }
    std::string Expected(int width, int height) const {
        // The name already starts with a slash, so it is appended to the folder without a
        // separator.
        return folder.Path() + GameplayUtils::ScreenshotName(width, height, engine::Clock::ToLocal(nowMs));
    }
};

TEST_F(ScreenshotTest, AFactorNotAboveZeroCapturesAtTheScreenSize) {
    struct Case {
        int superSize, width, height;
    };
    // Factors of 0 and -2 behave like 1 and give 64 x 36. Larger ones multiply both sides: 3 gives
    // 192 x 108, in the file name as well as in the image.
    for (Case c : {Case{0, 64, 36}, Case{-2, 64, 36}, Case{1, 64, 36}, Case{2, 128, 72}, Case{3, 192, 108}}) {
        LogCapture log;
        nowMs += 1000;  // a name of its own for each shot
        std::string path = GameplayUtils::PerformScreenshot(c.superSize);
        EXPECT_EQ(path, Expected(c.width, c.height)) << c.superSize;
        Png png = ReadPngSize(path);
        ASSERT_TRUE(png.ok) << path;
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_TRUE(log.Contains("Screenshot saved to location: " + path));
    }
    nowMs += 1000;
    // Without an argument the shot has the plain screen size.
    EXPECT_EQ(GameplayUtils::PerformScreenshot(), Expected(64, 36));
}

TEST_F(ScreenshotTest, ShotsOfTheSameNameNeverReplaceEachOther) {
    // Starting from a morning keeps the later jump of half a day within the same date. A clock at
    // 15:04 first goes back to 03:04, and adding twelve hours returns to 15:04, which is written
    // as 03:04 again.
    const std::int64_t halfDay = 12ll * 3600 * 1000;
    while (engine::Clock::ToLocal(nowMs).hour >= 12) nowMs -= halfDay;  // a morning, whatever the zone
    std::string first = GameplayUtils::PerformScreenshot(1);
    std::string second = GameplayUtils::PerformScreenshot(1);
    nowMs += halfDay;  // the afternoon of the same day, which the twelve-hour clock names the same
    std::string third = GameplayUtils::PerformScreenshot(1);
    // Cuts the four characters of the extension, so that a counter can be put between the name and
    // ".png". The counter starts at 2 with the second shot.
    const std::string stem = Expected(64, 36).substr(0, Expected(64, 36).size() - 4);
    EXPECT_EQ(first, stem + ".png");
    EXPECT_EQ(second, stem + "-2.png");
    EXPECT_EQ(third, stem + "-3.png");
    for (const std::string& path : {first, second, third}) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(ScreenshotTest, AFailedCaptureReportsNoSavedFile) {
    // A data folder that is a file: nothing can be written below it.
    std::ofstream(folder.File("blocked")) << "x";
    engine::DataFolders::SetUserDataOverride(folder.File("blocked"));
    LogCapture log;
    // An empty path is the failure result, and the success line must be missing from the log too.
    EXPECT_EQ(GameplayUtils::PerformScreenshot(1), "");
    EXPECT_FALSE(log.Contains("Screenshot saved to location"));
}

TEST_F(ScreenshotTest, TheInGameUiScreenshotKeyUsesFactorTwoWithHdScreenshots) {
    engine::ScriptedInput keys;
    engine::Input input(world, keys);
    UIGame& ui = world.CreateObject("UIGame").AddComponent<UIGame>();
    // One frame sees the key down and the next sees it up, so a second call counts as a new press.
    auto press = [&] {
        keys.PressKey(ui.ScreenshotKey);
        world.Step();
        keys.ReleaseKey(ui.ScreenshotKey);
        world.Step();
    };
    press();
    EXPECT_TRUE(std::filesystem::exists(Expected(64, 36)));
    ui.HDScreenshots = true;
    press();
    EXPECT_TRUE(std::filesystem::exists(Expected(128, 72)));
    // The clock has not moved, so another 64 x 36 shot would have taken the name ending in -2. Its
    // absence shows that the HD press wrote the large picture alone.
    EXPECT_FALSE(std::filesystem::exists(Expected(64, 36).substr(0, Expected(64, 36).size() - 4) + "-2.png"));
}

}  // namespace
