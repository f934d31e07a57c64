/*
 * Checks the queue with which MainThreadExecuter runs callbacks during world steps. Queue adds
 * callbacks that append their number to `ran`, and RunFrames steps the world and counts how many
 * arrived in each frame, so both order and pace can be compared. Further tests cover a callback
 * that throws, the lookup of the single instance, and a second instance that arrives with a new
 * scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/MainThreadExecuter.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

class Marker : public Component {};

struct ExecuterTest : ::testing::Test {
    TestWorld world;
    GameObject& host = world.CreateObject("Executer");
    MainThreadExecuter& executer = host.AddComponent<MainThreadExecuter>();
    std::vector<int> ran;

    void Queue(int first, int count) {
        // The index is captured by value, since the callback runs in a later step, when the loop
        // variable is gone.
        for (int i = first; i < first + count; ++i) executer.Run([this, i] { ran.push_back(i); });
    }
    /// Steps frames and gives the number of callbacks run in each.
    std::vector<int> RunFrames(int frames) {
        std::vector<int> perFrame;
        for (int f = 0; f < frames; ++f) {
            std::size_t before = ran.size();
            world.Step();
            perFrame.push_back(int(ran.size() - before));
        }
        return perFrame;
    }
};

struct BudgetCase {
    int runsPerFrame;
    int queued;
    std::vector<int> perFrame;
};

class ExecuterBudget : public ExecuterTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(ExecuterBudget, RunsAtMostRunsPerFrameOldestFirst) {
    const BudgetCase& c = GetParam();
    executer.RunsPerFrame = c.runsPerFrame;
    Queue(0, c.queued);
    EXPECT_EQ(RunFrames(int(c.perFrame.size())), c.perFrame);
    std::vector<int> inOrder;
    for (int i = 0; i < int(ran.size()); ++i) inOrder.push_back(i);
    EXPECT_EQ(ran, inOrder);
}

// Twelve callbacks at five a frame run as 5, 5, 2, and then a frame with nothing left. A budget of
// zero or below runs none.
INSTANTIATE_TEST_SUITE_P(All, ExecuterBudget,
                         ::testing::Values(BudgetCase{5, 12, {5, 5, 2, 0}}, BudgetCase{1, 2, {1, 1, 0}},
                                           BudgetCase{0, 3, {0, 0}}, BudgetCase{-1, 3, {0, 0}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ExecuterTest, ACallbackQueuedByARunningOneWaitsAtTheBackWithinTheBudget) {
    struct Case {
        int runsPerFrame;
        std::vector<int> perFrame;
    };
    // Callback 0 queues 2 while 1 is already waiting, so the order is 0, 1, 2. A budget of 5 takes
    // the new one in the same frame, giving 3 and 0; a budget of 2 is used up by 0 and 1, giving 2
    // and 1.
    for (Case c : {Case{5, {3, 0}}, Case{2, {2, 1}}}) {
        ran.clear();
        executer.RunsPerFrame = c.runsPerFrame;
        executer.Run([this] {
            ran.push_back(0);
            executer.Run([this] { ran.push_back(2); });
        });
        Queue(1, 1);
        EXPECT_EQ(RunFrames(2), c.perFrame) << "budget " << c.runsPerFrame;
        EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(ExecuterTest, AThrowingCallbackEndsTheFramesRunAndIsLogged) {
    LogCapture log;
    Queue(0, 1);
    executer.Run([] { throw std::runtime_error("offer lost"); });
    Queue(2, 2);
    // The first frame runs 0 and stops at the exception, though the budget has room. The next
    // frame runs 2 and 3, so the throwing callback was dropped from the queue and not tried again.
    EXPECT_EQ(RunFrames(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("offer lost"));
}

TEST(ExecuterInstance, IsNullUntilOneRegistersAndNeverCreated) {
    TestWorld world;
    EXPECT_EQ(MainThreadExecuter::TryInstance(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<MainThreadExecuter>(true), nullptr);

    GameObject& host = world.CreateObject("Executer");
    MainThreadExecuter& executer = host.AddComponent<MainThreadExecuter>();
    EXPECT_EQ(MainThreadExecuter::TryInstance(), &executer);
    // The executer has moved its object to the scene that outlives scene loads.
    EXPECT_EQ(host.scene()->name(), "DontDestroyOnLoad");

    world.Destroy(host);
    world.Step();
    EXPECT_EQ(MainThreadExecuter::TryInstance(), nullptr);
}

TEST_F(ExecuterTest, ASecondInANewSceneRemovesItsWholeObjectAndTheQueueSurvives) {
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // plain pointer would dangle.
    Ref<GameObject> second;
    world.sceneRegistry().Add("Level", [&second](World& w, Scene&) {
        GameObject& object = w.CreateObject("SecondExecuter");
        object.AddComponent<Marker>();
        object.AddComponent<MainThreadExecuter>();
        second = object;
    });
    Queue(0, 3);
    world.LoadSceneNow("Level");
    EXPECT_FALSE(second) << "the whole object of the second instance goes";
    EXPECT_EQ(MainThreadExecuter::TryInstance(), &executer);
    // All three callbacks, queued before the load, still run in one frame on the first executer.
    EXPECT_EQ(RunFrames(1), (std::vector<int>{3}));
}

}  // namespace
