/*
 * Puts simulated fingers on the screen and checks what the on-screen controls answer. A test
 * creates controls through rig.host, queues finger changes with Down, Move and Up, and calls
 * rig.Frame to let the host process them; after that, queries by key such as GetButton, GetAxis or
 * GetPan show the result. Areas of controls are fractions of the screen, while fingers are placed
 * in pixels. After Up a finger still has one frame in which it ends, so several tests run a second
 * frame before they expect rest values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TouchRig.h"
#include "input/Button.h"
#include "input/CameraPanel.h"
#include "input/InputManager.h"
#include "input/Pan.h"
#include "input/Rotate.h"
#include "input/Stick.h"
#include "input/Zoom.h"
#include "support/TestNames.h"

using namespace Game::Character;
using engine::Vector2;
using input_test::TouchRig;

namespace {

// The right half of the 1000 x 500 screen.
void RightHalf(BaseControl& c) {
    // As fractions this covers x from 500 to 1000 pixels at full height, so a finger at x = 800
    // lands inside and one at 200 outside.
    c.Position = {0.5f, 0.f};
    c.Size = {0.5f, 1.f};
}

// ---- Button ----

struct PressCase {
    std::string name;
    bool holdDrag;
    int heldFrames;
    bool endsWithUp;
};

class ButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ButtonPress, BeginsInItsFirstFrameAndEndsUpOnlyWhenShortOrHoldDrag) {
    const PressCase& c = GetParam();
    TouchRig rig;
    Button& b = rig.host->CreateButton("Fire");
    RightHalf(b);
    b.HoldDrag = c.holdDrag;
    rig.Down(1, {800.f, 100.f});
    rig.Frame();
    EXPECT_TRUE(rig.host->GetButtonDown("Fire"));
    EXPECT_TRUE(rig.host->GetButton("Fire"));
    // Passing the timeout does not end the press: GetButton stays true for the whole hold, and it
    // is the release event that depends on its length.
    for (int i = 0; i < c.heldFrames; ++i) {
        rig.Frame();
        EXPECT_FALSE(rig.host->GetButtonDown("Fire"));
        EXPECT_TRUE(rig.host->GetButton("Fire"));
    }
    rig.Up(1);
    rig.Frame();
    // Five held frames are about 0.1 s and end with an up event; twenty are about 0.4 s, past the
    // timeout, and end silently unless HoldDrag is set.
    EXPECT_EQ(rig.host->GetButtonUp("Fire"), c.endsWithUp);
    EXPECT_FALSE(rig.host->GetButton("Fire"));
    rig.Frame();
    EXPECT_FALSE(rig.host->GetButtonUp("Fire"));
}

// HoldTimeout 0.3 s = 15 frames of 0.02 s.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonPress,
                         ::testing::Values(PressCase{"Short", false, 5, true},
                                           PressCase{"Long", false, 20, false},
                                           PressCase{"LongHoldDrag", true, 20, true}),
                         testing_support::ByName());

TEST(TouchButton, AFingerStartingOutsideDoesNotPressIt) {
    TouchRig rig;
    Button& b = rig.host->CreateButton("Fire");
    RightHalf(b);
    rig.Down(1, {200.f, 100.f});
    rig.Frame();
    rig.Move(1, {800.f, 100.f});
    rig.Frame();
    EXPECT_FALSE(rig.host->GetButton("Fire"));
}

TEST(TouchButton, DraggingMoreThanThreePixelsCancelsWhenAsked) {
    // The limit is exclusive: a drag of exactly 3 pixels keeps the press and 4 cancels it. The 3.5
    // in the check merely separates the two cases.
    for (float drag : {3.f, 4.f}) {
        TouchRig rig;
        Button& b = rig.host->CreateButton("Fire");
        RightHalf(b);
        b.InvalidateOnDrag = true;
        rig.Down(1, {800.f, 100.f});
        rig.Frame();
        rig.Move(1, {800.f + drag, 100.f});
        rig.Frame();
        EXPECT_EQ(rig.host->GetButton("Fire"), drag < 3.5f) << drag;
    }
}

TEST(TouchButton, AToggleFlipsAtEachTouchAndKeepsItsState) {
    TouchRig rig;
    Button& b = rig.host->CreateButton("Light");
    RightHalf(b);
    b.Toggle = true;
    for (bool expected : {true, false, true}) {
        rig.Down(1, {800.f, 100.f});
        rig.Frame();
        rig.Up(1);
        rig.Frame();
        // The second frame lets the lifted finger vanish from its slot, so the state read here no
        // longer comes from a touch.
        rig.Frame();
        EXPECT_EQ(rig.host->GetButton("Light"), expected);
    }
}

// Two buttons switch the character's slots off; an idle one must not switch them back on
// while the other is held.
TEST(TouchButton, APressHoldsItsInputGroupOffUntilReleased) {
    TouchRig rig;
    InputManager& inputs = InputManager::Instance();
    Button& held = rig.host->CreateButton("Held");
    RightHalf(held);
    Button& idle = rig.host->CreateButton("Idle");
    idle.Size = {0.1f, 0.1f};
    held.DisableInputGroup = idle.DisableInputGroup = int(InputGroup::Character);
    rig.Down(1, {800.f, 100.f});
    rig.Frame();
    // The idle button gets a whole update while the group is already off; if it released the group
    // whenever it is unpressed, Fire would be enabled again here.
    rig.Frame();
    EXPECT_FALSE(inputs.GetInput(InputType::Fire).Enabled);
    EXPECT_TRUE(inputs.GetInput(InputType::Pan).Enabled);
    rig.Up(1);
    rig.Frame();
    EXPECT_TRUE(inputs.GetInput(InputType::Fire).Enabled);
}

// ---- Stick ----

struct StickCase {
    std::string name;
    Vector2 finger;  // from where it landed, pixels; the travel is 64
    Vector2 expected;
};

class StickResponse : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickResponse, IsQuadraticInTheDistanceAndSaturates) {
    const StickCase& c = GetParam();
    TouchRig rig;
    rig.host->CreateMasterControl("H", "V", ControlType::Stick, ControlSide::Left);
    rig.Down(1, {200.f, 200.f});
    rig.Frame();
    // The finger must land first and move in a later frame, because its landing point is the
    // stick's centre.
    rig.Move(1, Vector2(200.f, 200.f) + c.finger);
    rig.Frame();
    EXPECT_NEAR(rig.host->GetAxis("H"), c.expected.x, 1e-5f);
    EXPECT_NEAR(rig.host->GetAxis("V"), c.expected.y, 1e-5f);
}

// Along an axis the offset is divided by the travel, limited to 1 and squared with its sign kept:
// 32 of 64 pixels is 0.5 and gives 0.25, 16 gives 0.0625, and -200 stops at -1.
INSTANTIATE_TEST_SUITE_P(Fingers, StickResponse,
                         ::testing::Values(StickCase{"HalfRight", {32.f, 0.f}, {0.25f, 0.f}},
                                           StickCase{"FullRight", {64.f, 0.f}, {1.f, 0.f}},
                                           StickCase{"BeyondLeft", {-200.f, 0.f}, {-1.f, 0.f}},
                                           StickCase{"HalfDown", {0.f, -32.f}, {0.f, -0.25f}},
                                           StickCase{"QuarterUp", {0.f, 16.f}, {0.f, 0.0625f}}),
                         testing_support::ByName());

// ---- Camera panel ----

TEST(TouchCameraPanel, GivesTheFingersMovementSmoothedAndScaled) {
    TouchRig rig;
    BaseControl* panel =
        rig.host->CreateMasterControl("LX", "LY", ControlType::CameraPanel, ControlSide::Right);
    ASSERT_NE(panel, nullptr);
    rig.Down(1, {700.f, 200.f});
    rig.Frame();
    float last = 0.f;
    for (int i = 1; i <= 12; ++i) {
        // The finger gains ten pixels a frame; at a scale of 0.5 the smoothed output climbs
        // towards 5 without passing it. The 1e-4 below allows for rounding.
        rig.Move(1, {700.f + 10.f * i, 200.f});
        rig.Frame();
        float x = rig.host->GetAxis("LX");
        if (i == 1) {
            EXPECT_LT(x, 5.f);  // smoothed: the first sample counts for part only
        }
        EXPECT_GE(x, last);
        EXPECT_LE(x, 10.f * 0.5f + 1e-4f);
        last = x;
        EXPECT_EQ(rig.host->GetAxis("LY"), 0.f);
    }
    EXPECT_NEAR(last, 5.f, 0.1f);
    rig.Up(1);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.host->GetAxis("LX"), 0.f);
}

// ---- Zoom and rotation ----

struct ZoomCase {
    std::string name;
    bool reverse;
    float spread;  // pixels a frame each finger moves outward
    float sign;
};

class TouchZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(TouchZoom, StartsAtZeroThenFollowsTheFingersDistance) {
    const ZoomCase& c = GetParam();
    TouchRig rig;
    Zoom& zoom = rig.host->CreateZoom("Zoom");
    zoom.Size = {1.f, 1.f};
    zoom.ReverseZoom = c.reverse;
    rig.Down(1, {400.f, 250.f});
    rig.Down(2, {600.f, 250.f});
    rig.Frame();
    // Zoom takes two frames to begin: the fingers land in one, and in the next the control has
    // their distance but nothing to compare it with.
    EXPECT_EQ(rig.host->GetZoom("Zoom"), 0.f);  // not yet active
    rig.Frame();
    EXPECT_EQ(rig.host->GetZoom("Zoom"), 0.f);  // first active frame
    for (int i = 1; i <= 3; ++i) {
        rig.Move(1, {400.f - c.spread * i, 250.f});
        rig.Move(2, {600.f + c.spread * i, 250.f});
        rig.Frame();
        // A step of 10 widens the gap from 200 to 220 pixels in the first pass and gives a
        // negative zoom; -10 narrows it to 180 and gives a positive one. ReverseZoom flips the
        // sign.
        EXPECT_GT(rig.host->GetZoom("Zoom") * c.sign, 0.f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, TouchZoom,
                         ::testing::Values(ZoomCase{"SpreadGivesNegative", false, 10.f, -1.f},
                                           ZoomCase{"PinchGivesPositive", false, -10.f, 1.f},
                                           ZoomCase{"ReversedSpreadGivesPositive", true, 10.f, 1.f}),
                         testing_support::ByName());

// Turns the two fingers about (500, 250) to `degrees`, 100 pixels from the centre each.
void PlaceFingers(TouchRig& rig, float degrees) {
    float a = degrees * 3.14159265f / 180.f;
    Vector2 arm(100.f * std::cos(a), 100.f * std::sin(a));
    // The second finger sits at `degrees` and the first directly opposite, so their midpoint stays
    // at the centre and the turn is the sole change.
    rig.Move(1, Vector2(500.f, 250.f) - arm);
    rig.Move(2, Vector2(500.f, 250.f) + arm);
}

TEST(TouchRotate, StartsAtZeroAndFollowsTheTurnSmoothedEvenAcrossTheHalfTurn) {
    TouchRig rig;
    Rotate& rotate = rig.host->CreateRotation("Rotate");
    rotate.Size = {1.f, 1.f};
    // Fingers at 170 degrees: the line between them is about to cross the half-turn.
    rig.Down(1, {500.f + 100.f * std::cos(3.0f), 250.f + 100.f * std::sin(3.0f)});
    rig.Down(2, {500.f - 100.f * std::cos(3.0f), 250.f - 100.f * std::sin(3.0f)});
    rig.Frame();
    PlaceFingers(rig, 171.9f - 180.f);
    rig.Frame();
    EXPECT_EQ(rig.host->GetRotation("Rotate"), 0.f);  // first active frame
    float last = 0.f;
    // The first finger passes 180 degrees between 178 and 181, where an angle kept within half a
    // turn either way jumps by 360. A step of 3 degrees is about 0.052 radians, or 1.05 after the
    // factor 20, and stays below the bound of 1.2; an uncorrected jump would break one of the two
    // checks.
    for (float degrees : {175.f, 178.f, 181.f, 184.f}) {
        PlaceFingers(rig, degrees - 180.f);
        rig.Frame();
        float angle = rig.host->GetRotation("Rotate");
        EXPECT_GT(angle, last) << degrees;  // counter-clockwise, growing while smoothed in
        EXPECT_LT(angle, 20.f * 0.06f) << degrees;
        last = angle;
    }
}

// ---- Pan ----

TEST(TouchPan, OneFingerPansAtOnceAndAsLongAsItIsDown) {
    TouchRig rig;
    Pan& pan = rig.host->CreatePan("Pan");
    RightHalf(pan);
    rig.Down(1, {600.f, 100.f});
    rig.Frame();
    // A pan is reported as the finger's position on the screen, not as its movement since the last
    // frame.
    EXPECT_EQ(rig.host->GetPan("Pan"), Vector2(600.f, 100.f));
    rig.Move(1, {200.f, 100.f});  // it may leave the area
    rig.Frame();
    EXPECT_EQ(rig.host->GetPan("Pan"), Vector2(200.f, 100.f));
    rig.Up(1);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.host->GetPan("Pan"), Vector2(0.f));
}

struct DoublePanCase {
    std::string name;
    bool doublePan;
    float secondFingerStep;  // pixels a frame; the first moves +10
    bool pans;
};

class TwoFingerPan : public ::testing::TestWithParam<DoublePanCase> {};

TEST_P(TwoFingerPan, PansOnlyWithDoublePanAndFingersMovingTogether) {
    const DoublePanCase& c = GetParam();
    TouchRig rig;
    Pan& pan = rig.host->CreatePan("Pan");
    pan.Size = {1.f, 1.f};
    pan.DoublePan = c.doublePan;
    rig.Down(1, {300.f, 250.f});
    rig.Down(2, {600.f, 250.f});
    rig.Frame();
    bool reported = false;
    for (int i = 1; i <= 15; ++i) {
        rig.Move(1, {300.f + 10.f * i, 250.f});
        rig.Move(2, {600.f + c.secondFingerStep * i, 250.f});
        rig.Frame();
        reported = reported || rig.host->GetPan("Pan") != Vector2(0.f);
    }
    EXPECT_EQ(reported, c.pans);
}

// In the last case the fingers run towards each other from 300 pixels apart and meet at x = 450 in
// the fifteenth step; opposite directions are enough to rule the pan out.
INSTANTIATE_TEST_SUITE_P(Gestures, TwoFingerPan,
                         ::testing::Values(DoublePanCase{"Together", true, 10.f, true},
                                           DoublePanCase{"TogetherWithoutDoublePan", false, 10.f, false},
                                           DoublePanCase{"Apart", true, -10.f, false}),
                         testing_support::ByName());

// Fingers moving against each other block the pan for a second, even once they move together.
TEST(TouchPan, FingersMovingApartBlockItForASecond) {
    TouchRig rig;
    Pan& pan = rig.host->CreatePan("Pan");
    pan.Size = {1.f, 1.f};
    pan.DoublePan = true;
    rig.Down(1, {300.f, 250.f});
    rig.Down(2, {600.f, 250.f});
    rig.Frame();
    Vector2 a(300.f, 250.f), b(600.f, 250.f);
    for (int i = 0; i < 3; ++i) {
        a.x -= 10.f, b.x += 10.f;
        rig.Move(1, a), rig.Move(2, b);
        rig.Frame();
    }
    // Stays -1 if no pan comes within 80 frames, which fails the check below as well, so the block
    // is tested both for lasting and for ending.
    int firstReport = -1;
    for (int frame = 1; frame <= 80 && firstReport < 0; ++frame) {
        a.x += 5.f, b.x += 5.f;
        rig.Move(1, a), rig.Move(2, b);
        rig.Frame();
        if (rig.host->GetPan("Pan") != Vector2(0.f)) firstReport = frame;
    }
    EXPECT_GT(firstReport, 45);  // 1 s is 50 frames, less the frames already spent apart
}

}  // namespace
