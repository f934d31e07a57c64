/*
 * Feeds scripted key and mouse events through an InputRig and reads them back as named axes and
 * buttons. Events are queued on rig.script and take effect when rig.world.Frame runs, so a test
 * queues first, runs the frame and then reads. Key axes depend on the frame length and on earlier
 * frames, mouse axes on the movement within the latest frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/InputRig.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::InputRig;
using testing_support::LogCapture;

namespace {

// Keys held during each frame of 0.1 s, then the axis read after the last frame.
struct KeyAxisCase {
    const char* name;
    std::vector<std::vector<KeyCode>> heldPerFrame;
    const char* axis;
    float raw;
    float smoothed;
};

class KeyAxes : public ::testing::TestWithParam<KeyAxisCase> {};

TEST_P(KeyAxes, KeysMoveTheAxisBySensitivityAndGravity) {
    const KeyAxisCase& c = GetParam();
    InputRig rig;
    // Keys down after the previous frame. Each row lists the keys held in a frame, and the test
    // queues just the differences: releases first, then presses. A key held over several frames is
    // therefore pressed once.
    std::vector<KeyCode> held;
    for (const auto& keys : c.heldPerFrame) {
        auto in = [](const std::vector<KeyCode>& v, KeyCode k) {
            return std::find(v.begin(), v.end(), k) != v.end();
        };
        for (KeyCode k : held)
            if (!in(keys, k)) rig.script.ReleaseKey(k);
        for (KeyCode k : keys)
            if (!in(held, k)) rig.script.PressKey(k);
        held = keys;
        rig.world.Frame(0.1f);
    }
    // The raw value follows the keys at once, while the smoothed one moves towards it over time.
    EXPECT_FLOAT_EQ(rig.input.GetAxisRaw(c.axis), c.raw);
    EXPECT_NEAR(rig.input.GetAxis(c.axis), c.smoothed, 1e-5f);
}

using K = KeyCode;
// The smoothed axis moves by 3 per second, or 0.3 in a frame of 0.1 s. One frame of D gives 0.3,
// and four would give 1.2 but stop at 1. In GravityReturns, W raises the axis to 0.6 and the empty
// frame lets it fall to 0.3. In SnapOnReverse it goes from 0.6 to 0 and then to -0.3 within one
// frame. Jump reaches 1 in a single frame.
INSTANTIATE_TEST_SUITE_P(
    All, KeyAxes,
    ::testing::Values(KeyAxisCase{"OneFrameOfD", {{K::D}}, "Horizontal", 1.f, 0.3f},
                      KeyAxisCase{"HeldToFull", {{K::D}, {K::D}, {K::D}, {K::D}}, "Horizontal", 1.f, 1.f},
                      KeyAxisCase{"ArrowLeft", {{K::LeftArrow}}, "Horizontal", -1.f, -0.3f},
                      KeyAxisCase{"BothCancel", {{K::A, K::D}}, "Horizontal", 0.f, 0.f},
                      KeyAxisCase{"GravityReturns", {{K::W}, {K::W}, {}}, "Vertical", 0.f, 0.3f},
                      // Reversing snaps to 0 before moving the other way.
                      KeyAxisCase{"SnapOnReverse", {{K::W}, {K::W}, {K::S}}, "Vertical", -1.f, -0.3f},
                      KeyAxisCase{"JumpButton", {{K::Space}}, "Jump", 1.f, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MouseAxesTest, MouseAndWheelAxesReadThisFramesMovement) {
    InputRig rig;
    // Puts the pointer at a known place, so the next frame's movement is measured from (100, 100).
    rig.script.MoveMouse({100.f, 100.f});
    rig.world.Frame(0.02f);
    rig.script.MoveMouse({130.f, 80.f});
    rig.script.MoveMouse({150.f, 90.f});
    rig.script.Scroll(2.f);
    rig.world.Frame(0.02f);
    // Both moves of the frame count together, from (100, 100) to (150, 90). The axes are a tenth
    // of the movement, and so is the wheel: 2 becomes 0.2.
    EXPECT_EQ(rig.input.mouseDelta(), Vector2(50.f, -10.f));
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Mouse X"), 5.f);
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Mouse Y"), -1.f);
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Mouse ScrollWheel"), 0.2f);
    // A frame without events: the movement returns to 0 while the position stays.
    rig.world.Frame(0.02f);
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Mouse X"), 0.f);
    EXPECT_FLOAT_EQ(rig.input.GetAxis("Mouse ScrollWheel"), 0.f);
    EXPECT_EQ(rig.input.mousePosition(), Vector2(150.f, 90.f));
}

TEST(NamedButtonsTest, ButtonsFollowTheirKeysAndMouseButtons) {
    InputRig rig;
    rig.script.PressMouse(0);
    rig.world.Frame(0.02f);
    EXPECT_TRUE(rig.input.GetButtonDown("Fire1"));
    EXPECT_TRUE(rig.input.GetButton("Fire1"));
    EXPECT_FALSE(rig.input.GetButton("Fire2"));
    rig.script.ReleaseMouse(0);
    rig.world.Frame(0.02f);
    EXPECT_TRUE(rig.input.GetButtonUp("Fire1"));
    EXPECT_FALSE(rig.input.GetButton("Fire1"));
}

TEST(NamedButtonsTest, AnUnknownNameReadsZeroAndIsLoggedOnce) {
    LogCapture log;
    InputRig rig;
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.input.GetAxis("Throttle"), 0.f);
    EXPECT_FALSE(rig.input.GetButton("Throttle"));
    EXPECT_EQ(rig.input.GetAxisRaw("Throttle"), 0.f);
    // Three reads through three different calls give one error, so the report is made once per
    // name and not once per call.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Throttle\""));
    EXPECT_EQ(rig.input.GetAxis("Horizontal"), 0.f);  // known and at rest: no error
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
