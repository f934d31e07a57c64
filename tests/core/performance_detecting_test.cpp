/*
 * Runs the device benchmark with tests that are ended by hand and checks the quality step it picks
 * and what follows from it. AddTest makes the scripted tests, Run wires them in groups into a
 * PerformanceDetecting and steps once to start it, and each Finish then delivers a score. The
 * outcome is read from the quality level, the stored PerformanceDetected flag, the result panel,
 * the loader counts and the analytics lines in the log. The real frame-rate and object tests, and
 * the menu that sends a device to the benchmark, are checked on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseAnalyticsManager.h"
#include "core/BaseProfile.h"
#include "core/FpsTest.h"
#include "core/InstantiateTest.h"
#include "core/PerformanceDetecting.h"
#include "core/QualityManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/MenuPanelManager.h"
#include "match/PerformanceDetectingManager.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using Game::GlobalComponent::FpsTest;
using Game::GlobalComponent::InstantiateTest;
using Game::GlobalComponent::PerformanceDetecting;
using Game::GlobalComponent::PerformanceDetectingManager;
using Game::GlobalComponent::PerformanceTest;
using Game::GlobalComponent::Quality::QualityManager;

namespace {

/// A test the fixture ends by hand with the score it chooses.
class ScriptedTest : public PerformanceTest {
  public:
    int inits = 0;
    void Init() override { ++inits, IsEnd = false; }
    // The score has to be stored before EndTesting, which reports it to the benchmark within the
    // same call.
    void Finish(float score) {
        Result = score;
        EndTesting();
    }
};

/// Counts the loads asked of it.
class CountingLoader : public engine::Component, public Game::Core::ISceneLoader {
  public:
    int loads = 0;
    void Load() override { ++loads; }
};

class BenchmarkTest : public ::testing::Test {
  protected:
    testing_support::Profile profile;
    testing_support::TestWorld world;
    PerformanceDetecting* detecting = nullptr;
    CountingLoader* menu = nullptr;
    CountingLoader* bonus = nullptr;
    testing_support::LogCapture log;

    void SetUp() override {
        // Analytics events are checked through the log, where this manager writes them as "Dummy
        // event hit" lines.
        world.CreateObject("Analytics").AddComponent<Quelmark::Analytics::BaseAnalyticsManager>();
        menu = &world.CreateObject("MainMenuLoader").AddComponent<CountingLoader>();
        bonus = &world.CreateObject("BonusGameLoader").AddComponent<CountingLoader>();
    }

    ScriptedTest& AddTest(float seconds, bool scored = true) {
        auto& test = world.CreateObject("Test").AddComponent<ScriptedTest>();
        test.DetectingTime = seconds;
        // A test with this flag set still has to end before its group is done, but its score is
        // left out of the results.
        test.IsNotReturnResults = !scored;
        return test;
    }
    /// The benchmark over these groups on a device with `memory` megabytes; starts it.
    PerformanceDetecting& Run(std::vector<std::vector<PerformanceTest*>> groups, int memory = 2048) {
        engine::GameObject& host = world.CreateObject("PerformanceDetecting");
        detecting = &host.AddComponent<PerformanceDetecting>();
        for (auto& group : groups) {
            PerformanceDetecting::TestGroup g;
            for (PerformanceTest* test : group) g.PerformanceTests.emplace_back(test);
            detecting->TestGroups.push_back(g);
        }
        // The real memory size is replaced here, so the low-memory branch does not depend on the
        // machine that runs the tests.
        detecting->SystemMemoryMb = [memory] { return memory; };
        detecting->MainMenuLoader = menu;
        detecting->BonusGameLoader = bonus;
        auto& panel = world.CreateObject("ResultPanel");
        panel.SetActive(false);
        detecting->ResultPanel = &panel;
        detecting->ProgressText = &world.CreateObject("ProgressText").AddComponent<engine::Text>();
        detecting->ProgressBar = &world.CreateObject("ProgressBar").AddComponent<engine::Slider>();
        // This step starts the benchmark, so everything it uses must be wired above. Afterwards
        // either the first group is initialised or, with too little memory or no tests, the
        // verdict has already been given.
        world.Step();
        return *detecting;
    }
    static bool Detected() { return BaseProfile::ResolveValue<bool>("PerformanceDetected", false); }
    bool PanelShown() const { return detecting->ResultPanel->activeSelf(); }
};

struct StepCase {
    std::string name;
    float score;
    int preset;
    std::string event;
};

class BenchmarkStepTest : public BenchmarkTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(BenchmarkStepTest, TheMeanChoosesTheStepStoresItAndReportsIt) {
    const StepCase& c = GetParam();
    ScriptedTest& test = AddTest(3.f);
    Run({{&test}});
    test.Finish(c.score);
    EXPECT_EQ(QualityManager::QualityLevel(), c.preset);
    EXPECT_TRUE(log.Contains("Analytics: Dummy event hit. 'set-initial-quality." + c.event + "'"));
    // The lowest two steps share preset 6, so the event, the flag and the panel are what tell them
    // apart. A device that is too slow gets the panel and stays; the others go straight to the
    // menu with the flag stored.
    bool tooSlow = c.event == "ToSlow = 0";
    EXPECT_EQ(Detected(), !tooSlow);
    EXPECT_EQ(PanelShown(), tooSlow);
    EXPECT_EQ(menu->loads, tooSlow ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BenchmarkStepTest,
                         ::testing::Values(StepCase{"AboveNinetyFiveIsUltra", 95.5f, 9, "UltraQuality = 4"},
                                           StepCase{"ExactlyNinetyFiveIsHigh", 95.f, 8, "HighQuality = 3"},
                                           StepCase{"ExactlySeventyIsMid", 70.f, 7, "MidQuality = 2"},
                                           StepCase{"ExactlyFiftyIsLow", 50.f, 6, "LowQuality = 1"},
                                           StepCase{"ExactlyTwentyIsTooSlow", 20.f, 6, "ToSlow = 0"}),
                         testing_support::ByName{});

TEST_F(BenchmarkTest, ALowScoreEndsTheBenchmarkAtOnceAndLaterEndsAreIgnored) {
    ScriptedTest &a = AddTest(3.f), &b = AddTest(3.f), &c = AddTest(3.f), &later = AddTest(3.f);
    Run({{&a, &b, &c}, {&later}});
    // A mean of 40 lies above 20 but not above 50, which is the low step with preset 6. The
    // benchmark settles on it without waiting for b and c, and the second group does not start.
    a.Finish(40.f);
    EXPECT_TRUE(detecting->testEnd);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(later.inits, 0);
    // This late end must neither add a second result nor load the menu again.
    b.Finish(100.f);
    EXPECT_EQ(detecting->testResults.size(), 1u);
    EXPECT_EQ(menu->loads, 1);
}

TEST_F(BenchmarkTest, GroupsRunInOrderAndAnUnscoredTestOnlyPacesThem) {
    ScriptedTest &pacer = AddTest(2.f, false), &render = AddTest(2.f), &objects = AddTest(2.f);
    Run({{&pacer, &render}, {&objects}});
    EXPECT_EQ(objects.inits, 0);
    // The pacer's 0 must not count. The mean is (80 + 90) / 2 = 85, which gives preset 8; with the
    // 0 included it would be about 56.7 and give preset 7.
    pacer.Finish(0.f);
    render.Finish(80.f);
    // The second group is initialised as soon as the last test of the first one has ended, within
    // the call to Finish.
    EXPECT_EQ(objects.inits, 1);
    EXPECT_EQ(detecting->testResults.size(), 1u);
    objects.Finish(90.f);
    EXPECT_FLOAT_EQ(detecting->Mean(), 85.f);
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
}

TEST_F(BenchmarkTest, TheDisplayTimeCarriesTheLongestTestOverFromGroupToGroup) {
    ScriptedTest &five = AddTest(5.f), &three = AddTest(3.f);
    Run({{&five}, {&three}});
    // The second group is counted with the 5 s carried over from the first and not with its own 3
    // s, so the bar's maximum is 5 + 5 = 10 and not 8.
    EXPECT_FLOAT_EQ(detecting->ProgressBar->maxValue, 10.f);
    world.RunFor(2.52f);  // 2.54 s of physics steps with the one above
    // 2.54 of 10 seconds is 25.4 percent, shown without the fraction.
    EXPECT_EQ(detecting->ProgressText->text, "25%");
    EXPECT_NEAR(detecting->ProgressBar->value(), 2.54f, 1e-3f);
}

TEST_F(BenchmarkTest, TooLittleMemoryIsTooSlowAtOnceAndOnlyPlayAnywayStoresTheFlag) {
    ScriptedTest& test = AddTest(3.f);
    Run({{&test}}, 512);
    // With 512 megabytes the verdict is given before any test is initialised, and the progress
    // text jumps to 100%.
    EXPECT_EQ(test.inits, 0);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(detecting->ProgressText->text, "100%");
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(Detected());

    // Choosing the bonus game leaves the flag unset, so the device still counts as unmeasured.
    detecting->PlayBonusGame();
    EXPECT_EQ(bonus->loads, 1);
    EXPECT_FALSE(Detected());
    EXPECT_TRUE(log.Contains("Analytics: Dummy event hit. 'play-bonus-game'"));

    // Playing anyway closes the panel, stores the flag and loads the menu, as a passed benchmark
    // would have done.
    detecting->PlayAnyway();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Detected());
    EXPECT_EQ(menu->loads, 1);
    EXPECT_TRUE(log.Contains("Analytics: Dummy event hit. 'play-on-slow-device'"));
}

TEST_F(BenchmarkTest, NoTestsAtAllRecordNoScoreAndCountAsTooSlow) {
    Run({});
    EXPECT_TRUE(log.Contains("PerformanceDetecting: the benchmark scene holds no tests"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(Detected());
    EXPECT_EQ(menu->loads, 0);
}

TEST_F(BenchmarkTest, AnEmptyGroupIsPassedOver) {
    ScriptedTest &first = AddTest(1.f), &last = AddTest(1.f);
    // The empty group has no test whose end could move the benchmark on, so the step from the
    // first group must go past it to the last.
    Run({{&first}, {}, {&last}});
    first.Finish(100.f);
    EXPECT_EQ(last.inits, 1);
    // Passing over the empty group must not be taken for the end of the benchmark.
    EXPECT_FALSE(detecting->testEnd);
    last.Finish(100.f);
    EXPECT_EQ(QualityManager::QualityLevel(), 9);
}

// Frames of a fixed length stand in for a device holding that frame rate.
TEST_F(BenchmarkTest, TheFrameRateTestScoresTheFramesPerSecondAgainstFiftyEight) {
    struct Case {
        float frameSeconds, score;
    };
    // The score is the frame rate as a percentage of 58: frames of 1/29 s give 29 / 58 = 50.
    for (const Case& c : {Case{1.f / 58.f, 100.f}, Case{1.f / 29.f, 50.f}}) {
        testing_support::TestWorld device;
        auto& fps = device.CreateObject("FpsTest").AddComponent<FpsTest>();
        fps.DetectingTime = 3.f;
        // A negative start value cannot be mistaken for a reported score if the event is not
        // raised.
        float reported = -1.f;
        fps.EndTestingEvent.Add([&](float result, PerformanceTest*) { reported = result; });
        fps.Init();
        // Runs a little past the 3 s of detecting time, so the test has ended by itself when it is
        // checked. The step length is the simulated frame time.
        device.RunFor(3.2f, c.frameSeconds);
        EXPECT_TRUE(fps.IsEnd);
        EXPECT_NEAR(reported, c.score, 2.f) << c.frameSeconds;
    }
}

TEST_F(BenchmarkTest, TheObjectTestKeepsItsCopiesInBoundsAndEndsEvenWhenCopiesFail) {
    engine::GameObject& crate = world.CreateTemplate("Crate", [](engine::GameObject&) {});
    struct Case {
        bool withTemplate;
        float result;
    };
    // Without a template each of the 20 copies fails and costs 10 points, so the result falls from
    // 100 to -100. With one, the 100 set below is left untouched.
    for (const Case& c : {Case{true, 100.f}, Case{false, 100.f - 10.f * 20.f}}) {
        auto& test = world.CreateObject("InstantiateTest").AddComponent<InstantiateTest>();
        test.DetectingTime = 1.f;
        test.InstantiateObjectsCount = 20.f;
        test.MaxObjectOnScene = 5.f;
        test.Result = 100.f;
        if (c.withTemplate) test.InstantiateObjects.emplace_back(crate);
        test.InstantiatePoints.emplace_back(world.CreateObject("Point").transform());
        test.Init();
        world.RunFor(3.f);
        EXPECT_TRUE(test.IsEnd);
        // Failed copies are counted as well; otherwise the test without a template would not reach
        // its 20 and end.
        EXPECT_EQ(test.count, 20);
        EXPECT_FLOAT_EQ(test.Result, c.result);
        EXPECT_LE(test.ObjectsInScene.size(), 5u);
    }
}

TEST_F(BenchmarkTest, TheDebugLinesShowTheMeanTheScoresAndTheMemory) {
    ScriptedTest &a = AddTest(1.f), &b = AddTest(1.f);
    Run({{&a, &b}}, 1536);
    detecting->Test = &world.CreateObject("RAM").AddComponent<engine::Text>();
    detecting->Test->text = "1536";
    // Ending one test of two leaves the group open, so the lines show a benchmark in progress with
    // a single score.
    a.Finish(80.f);
    const std::vector<std::string> expected = {"Result: 80", "Test ended: 1", "RAM: 1536"};
    EXPECT_EQ(detecting->DebugLines(), expected);
}

// The menu sends a device to the benchmark until the flag says it was measured.
TEST_F(BenchmarkTest, TheMenuSendsAnUnmeasuredDeviceToTheBenchmarkWithoutOpeningAPanel) {
    for (bool measured : {false, true}) {
        BaseProfile::StoreValue<bool>(measured, "PerformanceDetected");
        engine::GameObject& first = world.CreateObject("MainPanel");
        auto& panels = world.CreateObject("Menu").AddComponent<Game::UI::MenuPanelManager>();
        panels.FirstOpen = &first;
        engine::GameObject& host = world.CreateObject("PerformanceDetectingManager");
        // The loader sits on the same object as the manager and is not assigned to it; the manager
        // has to find it there.
        auto& loader = host.AddComponent<CountingLoader>();
        host.AddComponent<PerformanceDetectingManager>().MenuPanelManager = &panels;
        world.Step();
        EXPECT_EQ(loader.loads, measured ? 0 : 1) << measured;
        EXPECT_EQ(first.activeSelf(), measured) << measured;
        // For an unmeasured device the manager also clears the menu's first panel, so that the
        // menu has nothing to open while the benchmark loads.
        EXPECT_EQ(panels.FirstOpen.Get() != nullptr, measured) << measured;
    }
}

}  // namespace
