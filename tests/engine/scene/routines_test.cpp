/*
 * Checks when a routine resumes, what ends it and what happens when it throws. A component starts
 * the routine, which runs at once up to its first await and is then resumed by stepping the world.
 * Each routine leaves its progress in a stage or tick counter, so the expected numbers include the
 * part that ran before the first step. Stopping, deactivating or destroying ends a routine,
 * whereas disabling only the component does not.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

/// Runs one routine and counts how far it got.
class Runner : public Component {
  public:
    // Keeps the lambda alive while its routine is suspended, because a coroutine made from a
    // capturing lambda reads its captures from the lambda object. It must not be replaced while
    // such a routine can still resume.
    std::function<Routine(Runner&)> body;
    int stage = 0;
    RoutineHandle handle;
    // The body runs up to its first await before the handle is assigned, so a routine may use
    // r.handle only after that await.
    void Begin() { handle = StartRoutine(body(*this)); }
};

struct RoutinesTest : ::testing::Test {
    TestWorld world;
    // Built from world, which therefore has to be declared first.
    Runner& runner = world.CreateObject("R").AddComponent<Runner>();
    void Start(std::function<Routine(Runner&)> body) {
        runner.body = std::move(body);
        runner.Begin();
    }
};

TEST_F(RoutinesTest, RunsAtOnceUpToTheFirstAwait) {
    Start([](Runner& r) -> Routine {
        r.stage = 1;
        co_await NextFrame();
        r.stage = 2;
    });
    EXPECT_EQ(runner.stage, 1);
    world.Step();
    EXPECT_EQ(runner.stage, 2);
}

struct WaitCase {
    const char* name;
    // A factory and not a finished awaiter, so the wait is created inside the running routine
    // under the time scale of its case.
    std::function<detail::Awaiter()> wait;
    float timeScale;
    int framesUntilResumed;  // -1: never within the test
};

class WaitKinds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitKinds, ResumesInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    TestWorld world;
    Runner& runner = world.CreateObject("R").AddComponent<Runner>();
    Time::SetTimeScale(c.timeScale);
    auto wait = c.wait;
    runner.body = [wait](Runner& r) -> Routine {
        co_await wait();
        r.stage = 1;
    };
    runner.Begin();
    int frames = 0;
    // Counts frames of 0.1 s until the routine gets past its wait, so 0.5 s takes 5 frames, or 10
    // at half speed. The limit of 200 frames ends the cases that do not resume, which are reported
    // as -1.
    while (runner.stage == 0 && frames < 200) {
        world.Step(1, 0.1f);
        ++frames;
    }
    EXPECT_EQ(runner.stage == 1 ? frames : -1, c.framesUntilResumed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    All, WaitKinds,
    ::testing::Values(
        WaitCase{"next frame", [] { return NextFrame(); }, 1.f, 1},
        WaitCase{"end of frame", [] { return EndOfFrame(); }, 1.f, 1},
        WaitCase{"next physics step", [] { return NextPhysicsStep(); }, 1.f, 1},
        WaitCase{"wait 0.5 s", [] { return Wait(0.5f); }, 1.f, 5},
        WaitCase{"wait 0 still waits a frame", [] { return Wait(0.f); }, 1.f, 1},
        WaitCase{"wait 0.5 s at half speed", [] { return Wait(0.5f); }, 0.5f, 10},
        WaitCase{"scaled wait stalls at scale 0", [] { return Wait(0.5f); }, 0.f, -1},
        WaitCase{"physics step never comes at scale 0", [] { return NextPhysicsStep(); }, 0.f, -1},
        WaitCase{"real-time wait goes on at scale 0", [] { return WaitRealtime(0.5f); }, 0.f, 5},
        WaitCase{"end of frame goes on at scale 0", [] { return EndOfFrame(); }, 0.f, 1}),
    [](const auto& info) {
        std::string n = info.param.name;
        // gtest names allow no spaces or punctuation, so "wait 0.5 s" becomes "wait_0_5_s". The
        // cast is needed because isalnum() is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(RoutinesTest, UntilResumesInTheFirstFrameThePredicateHolds) {
    bool open = false;
    Start([&open](Runner& r) -> Routine {
        co_await Until([&open] { return open; });
        r.stage = 1;
    });
    world.Step(3);
    EXPECT_EQ(runner.stage, 0);
    open = true;
    world.Step();
    EXPECT_EQ(runner.stage, 1);
}

TEST_F(RoutinesTest, StopFromInsideEndsAtTheNextAwait) {
    Start([](Runner& r) -> Routine {
        r.stage = 1;
        co_await NextFrame();
        // The stop does not break off the running code: stage 2 is still set, and the routine ends
        // at the await after it.
        r.StopRoutine(r.handle);
        r.stage = 2;
        co_await NextFrame();
        r.stage = 3;
    });
    world.Step(3);
    EXPECT_EQ(runner.stage, 2);
}

TEST_F(RoutinesTest, StopAllFromInsideAndFromOutside) {
    int ticks = 0;
    Start([&ticks](Runner& r) -> Routine {
        for (;;) {
            ++ticks;
            // The start counts 1 and the next two frames bring it to 3, where the routine stops
            // itself; the remaining frames add nothing.
            if (ticks == 3) r.StopAllRoutines();
            co_await NextFrame();
        }
    });
    world.Step(5);
    EXPECT_EQ(ticks, 3);

    ticks = 0;
    Start([&ticks](Runner&) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    });
    world.Step(2);
    runner.StopAllRoutines();
    world.Step(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutinesTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
    int ticks = 0;
    auto loop = [&ticks](Runner&) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    Start(loop);
    runner.SetEnabled(false);
    world.Step(2);
    // One tick comes from the start and two from the frames stepped while the component was
    // disabled.
    EXPECT_EQ(ticks, 3) << "a disabled component keeps its routines";

    runner.gameObject().SetActive(false);
    world.Step(2);
    runner.gameObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(ticks, 3) << "deactivation stops them for good";
}

TEST_F(RoutinesTest, DestroyingTheObjectStopsRoutines) {
    int ticks = 0;
    Start([&ticks](Runner&) -> Routine {
        for (;;) {
            ++ticks;
            // The wait is shorter than a default step of 0.02 s, so it is over in the very frame
            // in which the destroy takes effect. That gives the second tick.
            co_await Wait(0.01f);
        }
    });
    world.Destroy(runner.gameObject());
    world.Step(3);
    EXPECT_EQ(ticks, 2) << "the frame of the destroy still runs it";
}

TEST_F(RoutinesTest, StartingOnAnInactiveObjectIsRefused) {
    testing_support::LogCapture log;
    runner.gameObject().SetActive(false);
    Start([](Runner& r) -> Routine {
        r.stage = 1;
        // Makes the lambda a coroutine although it awaits nothing. Calling it does not run the
        // body by itself, so a refused start leaves stage at 0.
        co_return;
    });
    EXPECT_EQ(runner.stage, 0);
    EXPECT_FALSE(runner.handle);
    EXPECT_TRUE(log.Contains("could not be started"));
}

TEST_F(RoutinesTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    testing_support::LogCapture log;
    Runner& other = world.CreateObject("Other").AddComponent<Runner>();
    other.body = [](Runner& r) -> Routine {
        for (;;) {
            ++r.stage;
            co_await NextFrame();
        }
    };
    other.Begin();
    Start([](Runner&) -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    });
    world.Step(3);
    EXPECT_TRUE(log.Contains("boom"));
    // One count from the start and one for each of the three frames, so the exception in the first
    // frame cost this routine nothing.
    EXPECT_EQ(other.stage, 4);
}

}  // namespace
