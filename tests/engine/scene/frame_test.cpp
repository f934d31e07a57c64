/*
 * Drives a test world frame by frame and checks how frame time is split into fixed physics steps
 * and what the clock reads inside and outside them. Components count their hook calls and copy the
 * clock while a hook runs, and the tests compare those copies afterwards. Further cases check that
 * a throwing component does not stop its neighbours and that a component added during a pass waits
 * for the next frame.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Clocked : public Component {
  public:
    // The clock has to be sampled inside the hook, as InPhysicsStep() is false again once the
    // frame returns.
    void OnPhysicsStep() override {
        ++steps;
        stepDelta = Time::DeltaTime();
        inStep = Time::InPhysicsStep();
    }
    void OnFrame() override {
        ++frames;
        frameDelta = Time::DeltaTime();
    }
    int steps = 0, frames = 0;
    float stepDelta = -1.f, frameDelta = -1.f;
    bool inStep = false;
};

struct StepCase {
    std::vector<float> frameTimes;
    float timeScale;
    int expectedSteps;
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, TheAccumulatorRunsWholeFixedSteps) {
    const StepCase& c = GetParam();
    TestWorld world;
    Clocked& clocked = world.CreateObject("C").AddComponent<Clocked>();
    Time::SetTimeScale(c.timeScale);
    for (float dt : c.frameTimes) world.Frame(dt);
    EXPECT_EQ(clocked.steps, c.expectedSteps);
    EXPECT_EQ(clocked.frames, int(c.frameTimes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    All, PhysicsSteps,
    ::testing::Values(StepCase{{0.02f, 0.02f, 0.02f}, 1.f, 3}, StepCase{{0.01f, 0.01f, 0.01f, 0.01f}, 1.f, 2},
                      StepCase{{0.05f}, 1.f, 2}, StepCase{{0.005f, 0.005f, 0.005f}, 1.f, 0},
                      StepCase{{0.04f, 0.04f}, 0.5f, 2}, StepCase{{0.02f, 0.02f}, 0.f, 0},
                      // A frame longer than the maximum delta time counts as that.
                      StepCase{{5.f}, 1.f, 16}),
    [](const auto& info) {
        // gtest needs a unique name for each case, which the frame times and the scale give
        // together.
        std::string name = "Frames";
        for (float t : info.param.frameTimes) name += "_" + testing_support::NamePart(t);
        return name + "AtScale" + testing_support::NamePart(info.param.timeScale);
    });

TEST(FrameTest, DeltaTimeReadsTheFixedStepInsideAStepAndZeroWhenPaused) {
    TestWorld world;
    Clocked& clocked = world.CreateObject("C").AddComponent<Clocked>();
    world.Frame(0.03f);
    EXPECT_FLOAT_EQ(clocked.stepDelta, 0.02f);
    EXPECT_TRUE(clocked.inStep);
    EXPECT_FLOAT_EQ(clocked.frameDelta, 0.03f);
    EXPECT_FALSE(Time::InPhysicsStep());

    // At scale 0 real time still grows from 0.03 to 0.06 s and the frame is counted, but game time
    // stays at 0.03 s.
    Time::SetTimeScale(0.f);
    world.Frame(0.03f);
    EXPECT_EQ(clocked.frameDelta, 0.f);
    EXPECT_FLOAT_EQ(Time::RealTime(), 0.06f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.03f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST(FrameTest, AnExceptionInOneComponentIsLoggedWhileTheOthersRun) {
    class Faulty : public Component {
      public:
        void OnFrame() override { throw std::runtime_error("bad wiring"); }
    };
    TestWorld world;
    Clocked& before = world.CreateObject("Before").AddComponent<Clocked>();
    world.CreateObject("Broken").AddComponent<Faulty>();
    Clocked& after = world.CreateObject("After").AddComponent<Clocked>();
    testing_support::LogCapture log;
    world.Step(3);
    EXPECT_EQ(before.frames, 3);
    EXPECT_EQ(after.frames, 3);
    // One error per frame shows that the component is called again after it has thrown.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Exception in OnFrame of 'Broken'"));
    EXPECT_TRUE(log.Contains("bad wiring"));
}

TEST(FrameTest, ComponentsAddedDuringAStepStartBeforeTheirFirstStep) {
    class Adder : public Component {
      public:
        Clocked* added = nullptr;
        void OnFrame() override {
            // Without this check each frame would add another Clocked and the pointer would move
            // to the newest one.
            if (!added) added = &gameObject().AddComponent<Clocked>();
        }
    };
    TestWorld world;
    Adder& adder = world.CreateObject("A").AddComponent<Adder>();
    world.Step(1, 0.01f);
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(adder.added->frames, 0) << "not stepped in the pass that made it";
    world.Step(1, 0.01f);
    EXPECT_EQ(adder.added->frames, 1);
}

}  // namespace
