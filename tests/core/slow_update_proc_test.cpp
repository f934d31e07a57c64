#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/SlowUpdateProc.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

struct TimerCase {
    const char* name;
    float period;
    std::vector<float> steps;   ///< the engine's step time at each step, in seconds
    std::vector<int> runs;      ///< steps (from 1) on which the callback ran
    std::vector<float> deltas;  ///< DeltaTime read inside each run; empty: not checked
    int changeInsideRun = 0;    ///< run (from 1) inside which the period is changed, 0: none
    int changeAfterStep = 0;    ///< step after which the period is changed, 0: none
    float newPeriod = 0.f;
};

std::vector<float> Repeat(int count, float step) {
    return std::vector<float>(std::size_t(count), step);
}
std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SlowUpdateProcSteps : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SlowUpdateProcSteps, RunsOnTheGridOfDueMoments) {
    const TimerCase& c = GetParam();
    TestWorld world;  // fresh clocks
    std::vector<int> runs;
    std::vector<float> deltas;
    int step = 0;
    std::unique_ptr<SlowUpdateProc> timer;
    timer = std::make_unique<SlowUpdateProc>(
        [&] {
            runs.push_back(step);
            deltas.push_back(timer->DeltaTime());
            if (int(runs.size()) == c.changeInsideRun) timer->SetUpdateTime(c.newPeriod);
        },
        c.period);
    for (float length : c.steps) {
        ++step;
        engine::Time::Current().deltaTime = length;
        timer->ProceedOnFixedUpdate();
        if (step == c.changeAfterStep) timer->SetUpdateTime(c.newPeriod);
    }
    EXPECT_EQ(runs, c.runs);
    if (!c.deltas.empty()) {
        EXPECT_EQ(deltas, c.deltas);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, SlowUpdateProcSteps,
    ::testing::Values(
        TimerCase{"period 1 stepped every 0.25 s", 1.f, Repeat(12, 0.25f), {1, 5, 9}, {1.f, 1.f, 1.f}},
        TimerCase{"overshoot is carried into the next interval",
                  1.f,
                  Repeat(9, 0.375f),
                  {1, 4, 7, 9},
                  {1.f, 1.125f, 1.25f, 1.f}},
        TimerCase{"one long step catches up at one run a step",
                  1.f,
                  Join({3.f}, Repeat(6, 0.25f)),
                  {1, 2, 3, 4, 6},
                  {1.f, 3.f, 2.25f, 1.5f, 1.f}},
        TimerCase{
            "a period shorter than the step runs every step", 0.1f, Repeat(5, 0.25f), {1, 2, 3, 4, 5}, {}},
        TimerCase{"a period set inside a run sets the next interval",
                  1.f,
                  Repeat(12, 0.25f),
                  {1, 9},
                  {},
                  1,
                  0,
                  2.f},
        TimerCase{"a period set between runs applies from the end of the next run",
                  1.f,
                  Repeat(16, 0.25f),
                  {1, 5, 13},
                  {},
                  0,
                  2,
                  2.f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

/// Owns a timer stepped from its physics step, as the game's owners do.
class Owner : public engine::Component {
  public:
    int runs = 0;
    SlowUpdateProc timer{[this] { ++runs; }, 0.1f};
    void OnPhysicsStep() override { timer.ProceedOnFixedUpdate(); }
};

TEST(SlowUpdateProcOwner, CountsPhysicsStepsAndPausesWithItsOwner) {
    TestWorld world;
    Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
    world.Step(12);  // runs on steps 1, 6, 11
    EXPECT_EQ(owner.runs, 3);
    owner.SetEnabled(false);
    world.Step(100);
    EXPECT_EQ(owner.runs, 3);
    owner.SetEnabled(true);
    world.Step(3);  // the countdown resumes where it stopped: the next run comes on the 4th step
    EXPECT_EQ(owner.runs, 3);
    world.Step(1);
    EXPECT_EQ(owner.runs, 4);
}

}  // namespace
