// Loading the next scene: the plain path with its freeze and the menu opening request, one load
// per controller however often it is asked, and the asynchronous loader's progress display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/AsyncSceneLoader.h"
#include "match/LoadSceneController.h"
#include "match/MApplication.h"
#include "support/FakePlatform.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace {

using Game::MApplication;
using Game::Constants::MenuState;
using Game::Constants::Scenes;
using Game::UI::AsyncSceneLoader;
using Game::UI::LoadSceneController;

// Registers empty scenes and records each load by name, while the fake platform records the
// freezes. A test sets up a controller, runs time and compares both records.
class SceneLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        // The menu state is static, so a request left by an earlier test is cleared before this
        // one starts.
        MApplication::SetMenuState(MenuState::None);
        for (const char* name : {"Start", "Menu", "Game", "PerformanceDetecting"})
            world.sceneRegistry().Add(name, [](engine::World&, engine::Scene&) {});
        world.sceneLoaded.Add(
            [this](engine::Scene& scene, engine::LoadSceneMode) { loads.push_back(scene.name()); });
        world.LoadSceneNow("Start");
        // The starting scene is not part of what the tests count.
        loads.clear();
    }

    // Loader is left unset, so a controller from here takes the plain path unless the test assigns
    // one.
    LoadSceneController& Controller(Scenes scene, MenuState state, float delay) {
        auto& c = world.CreateObject("Loader").AddComponent<LoadSceneController>();
        c.SceneToLoad = scene;
        c.MenuState = state;
        c.Delay = delay;
        return c;
    }

    testing_support::Profile profile;
    testing_support::FakePlatform platform;
    testing_support::TestWorld world;
    std::vector<std::string> loads;
};

TEST_F(SceneLoading, WithoutALoaderTheSceneLoadsAfterItsDelayBehindOneFreezeAndPassesTheLevelsRequestOn) {
    Controller(Scenes::Menu, MenuState::Levels, 1.f).Load();
    // The delay of 1 s is bracketed by 0.96 s and 1.02 s. The freeze belongs to the load itself:
    // it must not happen while the delay is still running.
    world.RunFor(0.96f);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(platform.frozen.empty());
    world.RunFor(0.06f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
    EXPECT_EQ(platform.frozen, std::vector<int>{500});
    EXPECT_EQ(engine::Platform::FreezeCount(), 1);
    EXPECT_EQ(MApplication::MenuState(), MenuState::Levels);
}

TEST_F(SceneLoading, ANoneRequestLeavesAnEarlierLevelsRequestInPlace) {
    MApplication::SetMenuState(MenuState::Levels);
    // None means that there is nothing to pass on; it does not clear a waiting request.
    Controller(Scenes::Menu, MenuState::None, 0.f).Load();
    world.Step(2);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
    EXPECT_EQ(MApplication::MenuState(), MenuState::Levels);
}

TEST_F(SceneLoading, ThroughTheAsynchronousLoaderTheLevelsRequestStaysBehindAndNothingFreezes) {
    LoadSceneController& c = Controller(Scenes::Game, MenuState::Levels, 0.f);
    // Setting a loader switches the controller to the asynchronous path, which neither freezes nor
    // hands its MenuState on.
    c.Loader = &world.CreateObject("Async").AddComponent<AsyncSceneLoader>();
    c.Load();
    world.RunFor(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(MApplication::MenuState(), MenuState::None);
    EXPECT_TRUE(platform.frozen.empty());
}

TEST_F(SceneLoading, AControllerAskedAgainWhileItsLoadIsPendingLoadsOnce) {
    // A double tap on a button that loads: before the delay ran out, and once more after.
    LoadSceneController& c = Controller(Scenes::Game, MenuState::None, 0.3f);
    c.Load();
    world.Step(5);
    c.Load();
    // These 0.24 s are shorter than the 0.3 s delay, so the scene can be loaded by now only if the
    // delay still counts from the first call. A second call that restarted it would fail here.
    world.RunFor(0.24f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(platform.frozen.size(), 1u);
}

TEST_F(SceneLoading, TheSameControllerCalledByNameInTheSameFrameLoadsOnce) {
    LoadSceneController& c = Controller(Scenes::Menu, MenuState::None, 0.f);
    EXPECT_TRUE(c.CallByName("Load"));
    // The second call also finds its method and returns true; it just has no further effect, even
    // though no frame lies between the two.
    EXPECT_TRUE(c.CallByName("Load"));
    world.Step(3);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

// Adds a loader whose three sprites come from one 8 by 4 sheet, red in its left half and blue in
// its right, so a pixel's colour tells where it was cut from.
class AsyncLoading : public SceneLoading {
  protected:
    AsyncSceneLoader& Loader() {
        auto& loader = world.CreateObject("Async").AddComponent<AsyncSceneLoader>();
        auto sheet = std::make_shared<engine::PixelImage>(8, 4);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y)
                sheet->Set(x, y, x < 4 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1});
        // Rectangles are x, y, width and height: the spinner covers the red half, the back the
        // blue columns 4 to 7 in rows 0 and 1, the bar a 2 by 2 piece above row 1.
        loader.Spinner = {sheet, 0, 0, 4, 4};
        loader.Back = {sheet, 4, 0, 4, 2};
        loader.Bar = {sheet, 4, 2, 2, 2};
        return loader;
    }
};

TEST_F(AsyncLoading, TheBarHasNoWidthAndTheSpinnerStandsStillUntilTheLoadStarts) {
    AsyncSceneLoader& loader = Loader();
    loader.LoadScene("Game");
    EXPECT_TRUE(loader.loading);
    // Just short of the half second after which the load starts and the display begins to move.
    world.RunFor(0.46f);
    const AsyncSceneLoader::Layout layout = loader.LayoutFor(1280, 720);
    EXPECT_EQ(layout.bar.width(), 0.f);
    EXPECT_EQ(layout.angle, 0.f);
    EXPECT_TRUE(loads.empty());
    // The back runs along the lower part; the spinner is a square at the top's middle.
    EXPECT_EQ(layout.back, (engine::Rect{{128.f, 576.f}, {1024.f, 36.f}}));
    // The spinner is 128 wide, so its left edge is (1280 - 128) / 2 = 576.
    EXPECT_EQ(layout.spinner, (engine::Rect{{576.f, 120.f}, {128.f, 128.f}}));
}

TEST_F(AsyncLoading, TheSpinnerTurnsFiveDegreesATenthOfASecondOnceHalfASecondHasPassed) {
    AsyncSceneLoader& loader = Loader();
    // Holds the finished load back; otherwise the scene change would end the display before its
    // later turns could be seen.
    loader.allowActivation = false;
    loader.LoadScene("Game");
    world.RunFor(0.52f);
    EXPECT_FLOAT_EQ(loader.angle, -5.f);
    // The first turn falls at 0.5 s. By 0.82 s those at 0.6, 0.7 and 0.8 s have followed, making
    // four turns of -5 degrees.
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(loader.angle, -20.f);
}

TEST_F(AsyncLoading, TheBarFollowsTheProgressAndTheLoadEndsInTheScene) {
    AsyncSceneLoader& loader = Loader();
    loader.allowActivation = false;
    loader.LoadScene("Game");
    world.RunFor(0.6f);
    // While activation is held back, progress stops at 0.9. At a width of 1000 the back is 800
    // wide, so the bar is 720.
    EXPECT_FLOAT_EQ(loader.progress, 0.9f);
    EXPECT_FLOAT_EQ(loader.LayoutFor(1000, 500).bar.width(), 800.f * 0.9f);
    // Releasing the flag lets the waiting load finish within a few frames.
    loader.allowActivation = true;
    world.Step(3);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(AsyncLoading, TheSpritesAreCutFromTheirSheetAndABadRectangleIsLoggedNotRead) {
    testing_support::LogCapture log;
    AsyncSceneLoader& loader = Loader();
    // 7 + 2 = 9 exceeds the width of 8. That sprite stays empty with width 0, while the other two
    // are still cut.
    loader.Bar.x = 7;  // two pixels wide from the last column: past the sheet's edge
    loader.LoadScene("Game");
    EXPECT_EQ(loader.spinner.width, 4);
    EXPECT_EQ(loader.spinner.At(3, 3).r, 1.f);
    // Pixel positions count from the cut's own corner: (0, 0) of the back is column 4 of the
    // sheet, the first blue one.
    EXPECT_EQ(loader.back.At(0, 0).b, 1.f);
    EXPECT_EQ(loader.bar.width, 0);
    EXPECT_TRUE(log.Contains("outside its texture"));
}

TEST_F(AsyncLoading, AnUnknownSceneIsLoggedAndTheDisplayStops) {
    testing_support::LogCapture log;
    AsyncSceneLoader& loader = Loader();
    loader.LoadScene("Nowhere");
    world.RunFor(0.6f);
    EXPECT_FALSE(loader.loading);
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
    // Taken after loading has ended, so the comparison shows that the spinner no longer turns,
    // whatever angle it reached.
    const float angle = loader.angle;
    world.RunFor(0.3f);
    EXPECT_EQ(loader.angle, angle);
}

}  // namespace
