/*
 * Replays scripted key, touch and mouse events frame by frame and checks the flags, phases and
 * positions that Input shows after each frame. Events are queued on rig.script, and
 * rig.world.Frame applies them. A change that would hide an earlier one of the same key or finger
 * waits for a later frame, so even a tap within one frame is seen as down and then up. Many tests
 * collect one character per frame into a string, which makes the whole timeline a single
 * comparison. The last tests cover the mouse as a finger, the screen size and which Input is
 * current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FrameProbe.h"
#include "support/InputRig.h"
#include "support/TestNames.h"

using namespace engine;
using testing_support::FrameProbe;
using testing_support::InputRig;

namespace {

// ---- A key's flags frame by frame ----

// Each frame's script: '+' press, '-' release, queued in that order before the frame runs.
// Expected flags per frame as '1' and '0'.
struct KeyCase {
    const char* name;
    std::vector<std::string> frames;
    // One character per frame, so each string is as long as frames.
    std::string down, held, up;
};

class KeyFrames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFrames, EachChangeShowsInExactlyOneFrame) {
    const KeyCase& c = GetParam();
    InputRig rig;
    std::string down, held, up;
    for (const std::string& ops : c.frames) {
        // All events of the frame are queued before it runs; Input decides how many of them this
        // frame shows.
        for (char op : ops)
            op == '+' ? rig.script.PressKey(KeyCode::Space) : rig.script.ReleaseKey(KeyCode::Space);
        rig.world.Frame(0.02f);
        down += rig.input.GetKeyDown(KeyCode::Space) ? '1' : '0';
        held += rig.input.GetKey(KeyCode::Space) ? '1' : '0';
        up += rig.input.GetKeyUp(KeyCode::Space) ? '1' : '0';
    }
    EXPECT_EQ(down, c.down);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(up, c.up);
}

// In TapTwiceInOneFrame four changes arrive at once and are spread over four frames: down, up,
// down, up. In ReleaseAndPressAgain the second frame shows the release and the third the new
// press, although both were queued for the second. A release of a key that was not down changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    All, KeyFrames,
    ::testing::Values(KeyCase{"PressHoldRelease", {"+", "", "-", ""}, "1000", "1100", "0010"},
                      // A tap inside one frame: the release waits for the next frame.
                      KeyCase{"TapInOneFrame", {"+-", "", ""}, "100", "100", "010"},
                      KeyCase{"TapTwiceInOneFrame", {"+-+-", "", "", ""}, "1010", "1010", "0101"},
                      KeyCase{"ReleaseAndPressAgain", {"+", "-+", "", "-"}, "1010", "1010", "0101"},
                      // A second press while held is a repeat, not a new press.
                      KeyCase{"RepeatWhileHeld", {"+", "+", "-"}, "100", "110", "001"},
                      KeyCase{"ReleaseNeverPressed", {"-", ""}, "00", "00", "00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Down and up flags whatever the number of physics steps ----

using testing_support::StepCase;

class FlagsAcrossSteps : public ::testing::TestWithParam<StepCase> {};

// Compares reads of the down and up flags over four frames, for frame lengths that give different
// numbers of physics steps. A flag must be neither lost in a frame without a step nor repeated in
// the frame after the event.
TEST_P(FlagsAcrossSteps, DownAndUpHoldForTheWholeFrameOfTheEventOnly) {
    const StepCase& c = GetParam();
    InputRig rig;
    auto& down = rig.world.CreateObject("Down").AddComponent<FrameProbe>();
    // The lambda keeps a reference to rig, so it can only be called while rig is alive.
    down.read = [&] { return rig.input.GetKeyDown(KeyCode::J); };
    auto& up = rig.world.CreateObject("Up").AddComponent<FrameProbe>();
    up.read = [&] { return rig.input.GetKeyUp(KeyCode::J); };

    rig.script.PressKey(KeyCode::J);
    rig.world.Frame(c.frameSeconds);  // frame 1: press
    rig.world.Frame(c.frameSeconds);  // frame 2: held
    rig.script.ReleaseKey(KeyCode::J);
    rig.world.Frame(c.frameSeconds);  // frame 3: release
    rig.world.Frame(c.frameSeconds);  // frame 4

    // Makes sure that the frame length really gave the number of steps this row is about;
    // otherwise the patterns would prove little.
    ASSERT_EQ(down.steps[0], c.stepsInFirstFrame);
    EXPECT_EQ(down.Pattern(), "1000");
    EXPECT_EQ(up.Pattern(), "0010");
}

INSTANTIATE_TEST_SUITE_P(All, FlagsAcrossSteps, ::testing::ValuesIn(testing_support::StepCases()),
                         [](const auto& info) {
                             // NamePart makes the number fit for a test name, which may not
                             // contain a decimal point.
                             return "Frame" + testing_support::NamePart(info.param.frameSeconds) + "s";
                         });

// ---- Touch phases ----

// Each frame's script for one finger: 'd' down at (100, 100), 'm' move 10 px right, 'u' up,
// 'c' cancel. Expected phase per frame: B, M, S, E, C, or '_' for no touch.
struct TouchCase {
    const char* name;
    std::vector<std::string> frames;
    std::string phases;
};

class TouchFrames : public ::testing::TestWithParam<TouchCase> {};

// Uses the phase's numeric value as an index into the letters, so the enum has to keep the order
// B, M, S, E, C. Reordering it would change the letters without a compile error.
char PhaseLetter(const Input& input) {
    if (input.touchCount() == 0) return '_';
    return "BMSEC"[int(input.GetTouch(0).phase)];
}

TEST_P(TouchFrames, PhasesFollowTheFinger) {
    const TouchCase& c = GetParam();
    InputRig rig;
    // Kept across frames, so successive moves add up.
    Vector2 at(100.f, 100.f);
    std::string phases;
    for (const std::string& ops : c.frames) {
        for (char op : ops) {
            if (op == 'd') rig.script.PressFinger(7, at);
            // The += moves the position first and then passes on the new value, so each move
            // differs from the last one.
            if (op == 'm') rig.script.MoveFinger(7, at += Vector2(10.f, 0.f));
            if (op == 'u') rig.script.ReleaseFinger(7);
            if (op == 'c') rig.script.CancelFinger(7);
        }
        rig.world.Frame(0.02f);
        phases += PhaseLetter(rig.input);
    }
    EXPECT_EQ(phases, c.phases);
}

// Beginning and ending outrank a move: "dm" stays B and "mu" shows E. In LiftAndPressAgain the
// second frame shows the lift, the new press waits until the third, and the last release gives E,
// hence BEBE.
INSTANTIATE_TEST_SUITE_P(
    All, TouchFrames,
    ::testing::Values(TouchCase{"PressMoveHoldRelease", {"d", "m", "", "u", ""}, "BMSE_"},
                      TouchCase{"TapInOneFrame", {"du", "", ""}, "BE_"},
                      TouchCase{"MoveInTheFirstFrameStaysBegan", {"dm", ""}, "BS"},
                      TouchCase{"MoveAndLiftTogether", {"d", "mu", ""}, "BE_"},
                      TouchCase{"Cancel", {"d", "c", ""}, "BC_"},
                      // The same device finger down again in its release frame.
                      TouchCase{"LiftAndPressAgain", {"d", "ud", "", "u"}, "BEBE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchTest, PositionsAndDeltasArePixelsFromTheBottomLeft) {
    InputRig rig;
    rig.script.PressFinger(1, {10.f, 20.f});
    rig.script.MoveFinger(1, {12.f, 25.f});
    rig.world.Frame(0.02f);
    // A reference into the input's touches, read before the next frame runs; later checks call
    // GetTouch again.
    const Touch& began = rig.input.GetTouch(0);
    EXPECT_EQ(began.position, Vector2(12.f, 25.f));
    EXPECT_EQ(began.startPosition, Vector2(10.f, 20.f));
    // A touch that has just begun reports no movement, although the finger moved from (10, 20) to
    // (12, 25) within the frame. The start position keeps the first point and the position the
    // latest.
    EXPECT_EQ(began.deltaPosition, Vector2(0.f));

    rig.script.MoveFinger(1, {20.f, 30.f});
    rig.script.MoveFinger(1, {30.f, 40.f});
    rig.world.Frame(0.02f);
    // Measured from (12, 25), where the previous frame ended, to (30, 40).
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, Vector2(18.f, 15.f));  // the frame's whole movement
    EXPECT_FLOAT_EQ(rig.input.GetTouch(0).deltaTime, 0.02f);
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, Vector2(0.f));
}

TEST(TouchTest, FingersTakeTheLowestFreeIdAndTheListIsOrderedById) {
    InputRig rig;
    auto ids = [&] {
        std::vector<int> out;
        for (const Touch& t : rig.input.touches()) out.push_back(t.fingerId);
        return out;
    };
    // The device's own numbers are large and out of order on purpose: ids are given by order of
    // pressing, so 900 becomes 0 and 500 becomes 1.
    rig.script.PressFinger(900, {1.f, 1.f});
    rig.script.PressFinger(500, {2.f, 2.f});
    rig.world.Frame(0.02f);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    rig.script.ReleaseFinger(900);
    rig.world.Frame(0.02f);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));  // the lifted finger is listed once more, Ended
    rig.world.Frame(0.02f);
    EXPECT_EQ(ids(), (std::vector<int>{1}));
    // Id 0 became free when the lifted finger left the list. The new finger takes it and comes
    // before the older finger 1.
    rig.script.PressFinger(42, {3.f, 3.f});
    rig.world.Frame(0.02f);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.input.GetTouch(0).position, Vector2(3.f, 3.f));
    EXPECT_THROW(rig.input.GetTouch(2), std::out_of_range);
}

// pauseFrames is the number of empty 0.02 s frames between the first lift and the second press,
// and second is where that press lands.
struct TapCase {
    int pauseFrames;
    Vector2 second;
    int tapCount;
};

class TapCount : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapCount, QuickTapsAtOnePlaceCount) {
    const TapCase& c = GetParam();
    InputRig rig;
    rig.script.PressFinger(1, {100.f, 100.f});
    rig.world.Frame(0.02f);
    rig.script.ReleaseFinger(1);
    rig.world.Frame(0.02f);
    rig.world.Step(c.pauseFrames, 0.02f);
    // A different device finger from the first tap, so taps are matched by time and place and not
    // by the device's number.
    rig.script.PressFinger(2, c.second);
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.GetTouch(0).tapCount, c.tapCount);
}

// Three frames (0.06 s) and 5 px apart count as a double tap. Thirty frames (0.6 s) at the same
// place, or 200 px apart after a short pause, start again at 1.
INSTANTIATE_TEST_SUITE_P(All, TapCount,
                         ::testing::Values(TapCase{3, {105.f, 100.f}, 2}, TapCase{30, {100.f, 100.f}, 1},
                                           TapCase{3, {300.f, 100.f}, 1}),
                         [](const auto& info) {
                             return "Pause" + testing_support::NamePart(info.param.pauseFrames) + "ThenAt" +
                                    testing_support::NamePart(info.param.second.x) + "_" +
                                    testing_support::NamePart(info.param.second.y);
                         });

TEST(TouchTest, TheMouseActsAsOneFingerUnlessSwitchedOff) {
    InputRig rig;
    rig.script.MoveMouse({50.f, 60.f});
    rig.script.PressMouse(0);
    rig.world.Frame(0.02f);
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(rig.input.GetTouch(0).position, Vector2(50.f, 60.f));
    rig.script.MoveMouse({70.f, 60.f});
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(rig.input.GetTouch(0).deltaPosition, Vector2(20.f, 0.f));
    rig.script.ReleaseMouse(0);
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.GetTouch(0).phase, TouchPhase::Ended);
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.touchCount(), 0);

    // From here the press makes no touch, but the button still reads as pressed, both as a mouse
    // button and as the key Mouse0.
    rig.input.mouseActsAsFinger = false;
    rig.script.PressMouse(0);
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.touchCount(), 0);
    EXPECT_TRUE(rig.input.GetMouseButtonDown(0));
    EXPECT_TRUE(rig.input.GetKey(KeyCode::Mouse0));
}

TEST(ScreenTest, TheSourceReportsTheScreenSize) {
    InputRig rig;
    EXPECT_EQ(rig.input.screenSize(), Vector2(1280.f, 720.f));
    rig.script.Resize({800.f, 480.f});
    // The new size is read after a frame has run.
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.screenSize(), Vector2(800.f, 480.f));
}

TEST(CurrentTest, TheNewestInputIsCurrentAndTheOlderOneComesBack) {
    // Needs a moment when no Input exists, so no InputRig may be alive before this line.
    // TryCurrent answers with null where Current throws.
    EXPECT_EQ(Input::TryCurrent(), nullptr);
    EXPECT_THROW(Input::Current(), std::logic_error);
    InputRig outer;
    {
        InputRig inner;
        // Addresses are compared, so it must be the very same object. When inner is destroyed at
        // the end of the block, outer becomes current again.
        EXPECT_EQ(&Input::Current(), &inner.input);
    }
    EXPECT_EQ(&Input::Current(), &outer.input);
}

}  // namespace
