/*
 * Drives the on-screen controls with scripted fingers and checks the named virtual axes and
 * buttons they publish. A test or its fixture builds a small canvas inside the rig's Load call,
 * the test scripts a press, move or release, and a frame then has to run before the controls react
 * to it. Results are read back through the rig, the Controls facade or the control's own fields.
 * The layouts hang on the lower corners of a screen 1280 pixels wide, so a 400 x 400 area is
 * centred on (200, 200) at the left and on (1080, 200) at the right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ControlsRig.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "input/AxisTouchButton.h"
#include "input/ButtonEvents.h"
#include "input/Controls.h"
#include "input/InputButton.h"
#include "input/JoyPad.h"
#include "input/Joystick.h"
#include "input/LookControlsSwitcher.h"
#include "input/TouchPad.h"
#include "input/Wheel.h"
#include "support/FrameProbe.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

using namespace Game::UI;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using input_test::ControlsRig;

namespace {

// The cast is unchecked, so pass only objects made through RectTransform::CreateObject or
// CreateChild; a plain world object has no RectTransform to cast to.
RectTransform& Rect(GameObject& go) {
    return static_cast<RectTransform&>(go.transform());
}

// Call it inside a Load builder, or on a running world as the pairing test does for a late button;
// each call makes a separate canvas.
GameObject& Canvas(engine::World& w) {
    GameObject& canvas = RectTransform::CreateObject(w, "Canvas");
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

/// A 400 x 400 area with an image, pivoted on the canvas corner `corner` (0 or 1 per axis).
GameObject& Area(GameObject& parent, const std::string& name, Vector2 corner, Vector2 size = {400.f, 400.f}) {
    GameObject& go = RectTransform::CreateChild(parent, name);
    RectTransform& rt = Rect(go);
    // Both anchors sit on one point, so the size delta is the full size and does not follow the
    // parent. With the pivot on that same corner, a zero position puts the area flush into it:
    // corner (1, 0) with 400 x 400 covers x from 880 to 1280 and y from 0 to 400.
    rt.SetAnchors(corner, corner);
    rt.SetPivot(corner);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({0.f, 0.f});
    go.AddComponent<engine::Image>();
    return go;
}

// The anchors span the parent from corner to corner and the size delta adds nothing, so the object
// is exactly as large as its parent and children can use the same corner layout as on the canvas.
GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& go = RectTransform::CreateChild(parent, name);
    Rect(go).SetAnchors({0.f, 0.f}, {1.f, 1.f});
    Rect(go).SetSizeDelta({0.f, 0.f});
    return go;
}

/// An area that holds the named virtual button while a finger rests on it.
GameObject& NamedButton(GameObject& parent, const std::string& name) {
    GameObject& go = Area(parent, name, {0.f, 0.f}, {100.f, 100.f});
    // The name is captured by value because the handler runs long after this function's reference
    // parameter is gone. The current virtual input is looked up at the time of the press, not at
    // the time of the build.
    go.AddComponent<ButtonOnDown>().OnDownEvents.Add(
        [name] { engine::VirtualInput::Current().PressButton(name); });
    go.AddComponent<ButtonOnUp>().OnUpEvents.Add(
        [name] { engine::VirtualInput::Current().ReleaseButton(name); });
    return go;
}

// No anchors are set, so the knob rests at the middle of its parent; the stick tests rely on that
// when they expect (200, 200) after a release.
GameObject& Knob(GameObject& parent, const std::string& name, float size) {
    GameObject& go = RectTransform::CreateChild(parent, name);
    Rect(go).SetSizeDelta({size, size});
    // Raycasts pass through the image, so a finger that comes down on the knob still hits the area
    // behind it, which carries the control.
    go.AddComponent<engine::Image>().raycastTarget = false;
    return go;
}

// The canvas puts world positions in screen pixels, so dropping z gives a point that compares
// directly with finger positions. The reference must still point at a living object.
Vector2 Screen(const engine::Ref<GameObject>& go) {
    return Vector2(go->transform().position());
}

// ---- Move stick ----

class StickTest : public ::testing::Test {
  protected:
    // A new rig for each test, so no finger, axis or scene object carries over from one test to
    // the next.
    ControlsRig rig;
    // Not owned: the component lives in the rig's world, and the pointer is null until Make has
    // run.
    Joystick* stick = nullptr;

    // Must run before Press or Move. The axis option is set after AddComponent but still inside
    // the builder, early enough to decide which axes the stick registers.
    void Make(AxisOption axes = AxisOption::Both) {
        rig.Load([&](engine::World& w) {
            GameObject& area = Area(Canvas(w), "Stick", {0.f, 0.f});
            Joystick& s = area.AddComponent<Joystick>();
            s.Base = Knob(area, "Base", 200.f);
            s.Thumb = Knob(area, "Thumb", 90.f);
            s.axesToUse = axes;
            stick = &s;
        });
    }
    // Scripting a finger changes nothing by itself; the frame that follows delivers it, so callers
    // can check the result at once.
    void Press(Vector2 at, int finger = 1) {
        rig.script.PressFinger(finger, at);
        rig.Frame();
    }
    void Move(Vector2 to, int finger = 1) {
        rig.script.MoveFinger(finger, to);
        rig.Frame();
    }
    Vector2 Axes() const { return {rig.Axis("Horizontal"), rig.Axis("Vertical")}; }
};

// One finger offset with the axis pair and thumb distance it must give. The base is 200 pixels
// wide, so its radius of 100 is the full deflection.
struct StickCase {
    const char* name;
    Vector2 offset;    // finger offset from the press point, pixels
    Vector2 axes;      // expected (Horizontal, Vertical)
    float thumbReach;  // expected thumb distance from the base
};

class StickOffsets : public StickTest, public ::testing::WithParamInterface<StickCase> {};

// Two limits act separately: each axis is clamped on its own, while the thumb is held to a circle.
// An offset of (150, -150) therefore gives axes (1, -1), although the thumb is drawn only 100
// pixels from the base, at about (71, -71).
TEST_P(StickOffsets, EachAxisSaturatesWhileTheThumbStaysOnTheRing) {
    const StickCase& c = GetParam();
    Make();
    // Pressed away from the centre at (200, 200) on purpose; otherwise the jump to the finger and
    // the return after release could not be told from a base that never moves.
    Press({150.f, 160.f});
    EXPECT_EQ(Screen(stick->Base), Vector2(150.f, 160.f));  // the stick jumped to the finger
    EXPECT_EQ(Axes(), Vector2(0.f));                        // a press alone writes nothing
    Move(Vector2(150.f, 160.f) + c.offset);
    EXPECT_NEAR(Axes().x, c.axes.x, 1e-5f);
    EXPECT_NEAR(Axes().y, c.axes.y, 1e-5f);
    EXPECT_NEAR(glm::length(Screen(stick->Thumb) - Screen(stick->Base)), c.thumbReach, 1e-3f);
    rig.script.ReleaseFinger(1);
    rig.Frame();
    EXPECT_EQ(Axes(), Vector2(0.f));
    EXPECT_EQ(Screen(stick->Base), Vector2(200.f, 200.f));  // back where it was laid out
    EXPECT_EQ(Screen(stick->Thumb), Vector2(200.f, 200.f));
}

// With a radius of 100, 50 pixels give 0.5 and -30 give -0.3, both with the thumb under the
// finger; 250 pixels pass the ring and stop at 1 and 100.
INSTANTIATE_TEST_SUITE_P(Offsets, StickOffsets,
                         ::testing::Values(StickCase{"Inside", {50.f, 0.f}, {0.5f, 0.f}, 50.f},
                                           StickCase{"Down", {0.f, -30.f}, {0.f, -0.3f}, 30.f},
                                           StickCase{"Beyond", {0.f, 250.f}, {0.f, 1.f}, 100.f},
                                           StickCase{"Diagonal", {150.f, -150.f}, {1.f, -1.f}, 100.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The finger moves by (60, 50), but only the 50 counts: 50 / 100 = 0.5 on the vertical axis, and
// the thumb stays in line with the base.
TEST_F(StickTest, OnlyVerticalKeepsTheBaseXAndPublishesOneAxis) {
    Make(AxisOption::OnlyVertical);
    EXPECT_FALSE(rig.virtuals.AxisExists("Horizontal"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Vertical"));
    Press({200.f, 200.f});
    Move({260.f, 250.f});
    EXPECT_EQ(Screen(stick->Thumb).x, Screen(stick->Base).x);
    EXPECT_FLOAT_EQ(rig.Axis("Vertical"), 0.5f);
}

// The first finger holds 0.5 through the second one's press, move and release. Without a check of
// the pointer, the second press would move the base to (100, 300) and its release would zero the
// axes.
TEST_F(StickTest, ASecondFingerOnAHeldStickIsIgnored) {
    Make();
    Press({200.f, 200.f}, 1);
    Move({250.f, 200.f}, 1);
    Press({100.f, 300.f}, 2);
    EXPECT_EQ(Screen(stick->Base), Vector2(200.f, 200.f));
    Move({100.f, 350.f}, 2);
    EXPECT_FLOAT_EQ(Axes().x, 0.5f);
    EXPECT_FLOAT_EQ(Axes().y, 0.f);
    rig.script.ReleaseFinger(2);
    rig.Frame();
    EXPECT_FLOAT_EQ(Axes().x, 0.5f);  // the other finger's release lets nothing go
    rig.script.ReleaseFinger(1);
    rig.Frame();
    EXPECT_EQ(Axes(), Vector2(0.f));
}

TEST_F(StickTest, DisablingWritesZeroAndRemovesTheAxes) {
    Make();
    Press({200.f, 200.f});
    Move({250.f, 200.f});
    // Taken before the stick is disabled, because the name can no longer be looked up afterwards.
    // Holding the axis object shows that zero was written to it, and not merely that a missing
    // axis reads as zero.
    auto axis = rig.virtuals.FindAxis("Horizontal");
    stick->SetEnabled(false);
    EXPECT_EQ(axis->GetValue(), 0.f);
    EXPECT_FALSE(rig.virtuals.AxisExists("Horizontal"));
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.f);
}

// Destroys a part the stick points to in the middle of a drag. The later move by 60 pixels upwards
// must give no value, and the release must still find the base in its place.
TEST_F(StickTest, AThumbDestroyedWhileHeldLeavesTheStickInertInsteadOfDangling) {
    Make();
    Press({200.f, 200.f});
    Move({250.f, 200.f});
    ASSERT_FLOAT_EQ(Axes().x, 0.5f);
    rig.world.Destroy(*stick->Thumb.Get());
    rig.Frame();
    Move({200.f, 260.f});
    EXPECT_EQ(Axes(), Vector2(0.f));
    rig.script.ReleaseFinger(1);
    rig.Frame();
    EXPECT_EQ(Screen(stick->Base), Vector2(200.f, 200.f));
}

// Two sticks ask for the same axis names. The first to register owns them and the second keeps
// running without an audience, so a finger on it must not disturb the first.
TEST_F(StickTest, ADuplicateAxisIsRefusedWithItsErrorAndTheFirstStickKeepsIt) {
    // Has to exist before Load, since the error is logged while the scene comes up.
    testing_support::LogCapture log;
    Joystick* second = nullptr;
    rig.Load([&](engine::World& w) {
        GameObject& canvas = Canvas(w);
        for (Vector2 corner : {Vector2(0.f, 0.f), Vector2(1.f, 0.f)}) {
            GameObject& area = Area(canvas, "Stick", corner);
            Joystick& s = area.AddComponent<Joystick>();
            s.Base = Knob(area, "Base", 200.f);
            s.Thumb = Knob(area, "Thumb", 90.f);
            (stick ? second : stick) = &s;
        }
    });
    EXPECT_TRUE(log.Contains("A virtual axis named \"Horizontal\" is already registered"));
    rig.script.PressFinger(1, {1080.f, 200.f});  // the second stick
    rig.Frame();
    rig.script.MoveFinger(1, {1130.f, 200.f});
    rig.Frame();
    EXPECT_EQ(rig.Axis("Horizontal"), 0.f);  // its writes reach nobody
    // Finger 1 is used again below for the first stick, so it has to be lifted and the release
    // delivered first.
    rig.script.ReleaseFinger(1);
    rig.Frame();
    Press({200.f, 200.f});
    // 40 of 100 pixels, so 0.4: the refused registration left the first stick's axis working.
    Move({240.f, 200.f});
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), 0.4f);
}

// ---- Aim pad ----

class PadTest : public ::testing::Test {
  protected:
    ControlsRig rig;
    // Not owned: points into the rig's world and is set by SetUp before each test body.
    JoyPad* pad = nullptr;

    void SetUp() override {
        rig.Load([&](engine::World& w) {
            GameObject& area = Area(Canvas(w), "AimPad", {1.f, 0.f});
            JoyPad& p = area.AddComponent<JoyPad>();
            p.Base = Knob(area, "Base", 200.f);
            p.Thumb = Knob(area, "Thumb", 90.f);
            pad = &p;
        });
    }
    Vector2 Axes() const { return {rig.Axis("Horizontal"), rig.Axis("Vertical")}; }
};

// A dead zone limit, a finger offset in pixels and the axis value expected once the finger rests.
struct DeadZoneCase {
    float limit;
    float offset;
    float stick;
};

class PadDeadZone : public PadTest, public ::testing::WithParamInterface<DeadZoneCase> {};

// The pad answers in two ways. In a frame where the finger moved it gives the unit direction of
// the move, whatever its length; in a frame without a move it gives the offset from the press,
// with the dead zone cut out.
TEST_P(PadDeadZone, ASwipeGivesItsDirectionThenAFingerHeldStillGivesTheStickOffset) {
    pad->JoySensitivityLimit = GetParam().limit;
    rig.script.PressFinger(1, {1080.f, 200.f});
    rig.Frame();
    EXPECT_EQ(Axes(), Vector2(0.f));
    rig.script.MoveFinger(1, {1080.f + GetParam().offset, 200.f});
    rig.Frame();
    EXPECT_EQ(Axes(), Vector2(1.f, 0.f));  // the unit direction of the swipe
    // No finger is scripted here: a frame without a move is what switches the pad from swipe
    // direction to stick offset.
    rig.Frame();
    EXPECT_NEAR(Axes().x, GetParam().stick, 1e-5f);
    EXPECT_EQ(Axes().y, 0.f);
    rig.script.ReleaseFinger(1);
    rig.Frame();
    EXPECT_EQ(Axes(), Vector2(0.f));
    // An id of -1 marks the pad as free for the next finger.
    EXPECT_EQ(pad->id, -1);
}

// What lies beyond the limit is stretched back to the range 0 to 1. For a limit of 0.2, 60 pixels
// are 0.6 and give (0.6 - 0.2) / (1 - 0.2) = 0.5, 20 pixels sit right on the limit and give 0, and
// 150 pixels are cut to 1. A limit of 1 leaves nothing for 0.6.
INSTANTIATE_TEST_SUITE_P(Limits, PadDeadZone,
                         ::testing::Values(DeadZoneCase{0.f, 30.f, 0.3f}, DeadZoneCase{0.2f, 20.f, 0.f},
                                           DeadZoneCase{0.2f, 60.f, 0.5f}, DeadZoneCase{0.2f, 150.f, 1.f},
                                           DeadZoneCase{1.f, 60.f, 0.f}),
                         [](const auto& info) {
                             return "Limit" + testing_support::NamePart(info.param.limit) + "Offset" +
                                    testing_support::NamePart(info.param.offset);
                         });

// The handler is called directly, with no scripted finger behind pointer 7. The pad then takes (0,
// 0) as the finger position, so the swipe runs from (1080, 200) to the origin, a direction of
// about (-0.983, -0.182).
TEST_F(PadTest, APointerWithoutATouchReadsTheFingerAtTheOrigin) {
    engine::PointerEventData press;
    press.pointerId = 7;
    press.position = {1080.f, 200.f};
    pad->OnPointerDown(press);
    rig.Frame();
    Vector2 expected = glm::normalize(Vector2(-1080.f, -200.f));
    EXPECT_NEAR(Axes().x, expected.x, 1e-5f);
    EXPECT_NEAR(Axes().y, expected.y, 1e-5f);
}

// The pad has to find its finger by id and not by its place in the touch list. When the earlier
// finger leaves, the places shift while the id stays 1, and the move of 40 pixels upwards must
// still arrive as (0, 1).
TEST_F(PadTest, ThePadFollowsItsOwnFingerWhenAnEarlierFingerLifts) {
    rig.script.PressFinger(1, {100.f, 600.f});   // finger id 0, on no control
    rig.script.PressFinger(2, {1080.f, 200.f});  // finger id 1, on the pad
    rig.Frame();
    ASSERT_EQ(pad->id, 1);
    rig.script.ReleaseFinger(1);
    rig.Frame();  // the pad's finger is now first in the touch list
    rig.script.MoveFinger(2, {1080.f, 240.f});
    rig.Frame();
    EXPECT_EQ(Axes(), Vector2(0.f, 1.f));
    rig.script.PressFinger(3, {1200.f, 300.f});  // a second finger on the held pad
    rig.Frame();
    EXPECT_EQ(pad->id, 1);
}

// ---- Look pad ----

TEST(TouchPadTest, WritesTheFingersMoveInTheFrameAsAShareOfTheLongerSide) {
    ControlsRig rig;
    TouchPad* pad = nullptr;
    rig.Load([&](engine::World& w) {
        GameObject& area = Area(Canvas(w), "LookPad", {1.f, 0.f}, {640.f, 720.f});
        pad = &area.AddComponent<TouchPad>();
        pad->Sensitivity = 2.f;
    });
    rig.script.PressFinger(1, {700.f, 500.f});
    rig.Frame();
    rig.script.MoveFinger(1, {732.f, 436.f});
    rig.Frame();
    // Both axes are divided by 1280, the width, so equal finger moves give equal values in either
    // direction.
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), 2.f * 32.f / 1280.f);
    EXPECT_FLOAT_EQ(rig.Axis("Vertical"), 2.f * -64.f / 1280.f);
    // The finger is still down but did not move, so the value falls to zero instead of keeping the
    // last move.
    rig.Frame();
    EXPECT_EQ(rig.Axis("Horizontal"), 0.f);
    rig.script.MoveFinger(1, {742.f, 436.f});
    rig.Frame();
    auto axis = rig.virtuals.FindAxis("Horizontal");
    pad->SetEnabled(false);  // only removes the axes
    // The last value stays in the detached axis object, 20 / 1280 here; the move stick, by
    // contrast, writes zero when it is disabled.
    EXPECT_FLOAT_EQ(axis->GetValue(), 2.f * 10.f / 1280.f);
    EXPECT_FALSE(rig.virtuals.AxisExists("Horizontal"));
    pad->SetEnabled(true);
    rig.script.ReleaseFinger(1);  // released while off: the next press still takes the pad
    rig.Frame();
    rig.script.PressFinger(2, {900.f, 300.f});
    rig.Frame();
    rig.script.MoveFinger(2, {964.f, 300.f});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), 2.f * 64.f / 1280.f);
}

// ---- Press area that swaps the look pad for the aim pad ----

class SwitcherTest : public ::testing::Test {
  protected:
    ControlsRig rig;
    TouchPad* look = nullptr;
    JoyPad* aim = nullptr;

    // The aim area overlaps the lower right part of the look pad and is created after it, so it
    // lies on top and receives the press. The aim pad starts disabled because both pads use the
    // same axis names.
    void SetUp() override {
        rig.Load([&](engine::World& w) {
            GameObject& panel = Stretched(Canvas(w), "Panel");
            look = &Area(panel, "LookPad", {1.f, 0.f}, {640.f, 720.f}).AddComponent<TouchPad>();
            GameObject& area = Area(panel, "AimArea", {1.f, 0.f}, {300.f, 300.f});
            aim = &area.AddComponent<JoyPad>();
            aim->Base = Knob(area, "Base", 200.f);
            aim->Thumb = Knob(area, "Thumb", 90.f);
            aim->SetEnabled(false);
            area.AddComponent<LookControlsSwitcher>();
        });
    }
};

// A single press has to switch pads, hold Aim and Fire, and hand the same finger to the aim pad,
// which is already dragging in that frame. The release undoes this in one frame as well.
TEST_F(SwitcherTest, WhilePressedItAimsAndFiresWithTheAimPadAndAfterwardsLooksAgain) {
    rig.script.PressFinger(1, {1130.f, 150.f});
    rig.Frame();
    EXPECT_TRUE(Controls::GetButton("Aim"));
    EXPECT_TRUE(Controls::GetButtonDown("Fire"));
    EXPECT_FALSE(look->enabled());
    EXPECT_TRUE(aim->enabled() && aim->dragging);
    // A swipe of 40 pixels gives the unit direction 1; the look pad would have written 40 / 1280,
    // so the value tells which of the two pads is writing.
    rig.script.MoveFinger(1, {1130.f, 190.f});
    rig.Frame();
    EXPECT_EQ(rig.Axis("Vertical"), 1.f);  // the aim pad's swipe
    rig.script.ReleaseFinger(1);
    rig.Frame();
    EXPECT_FALSE(Controls::GetButton("Aim"));
    EXPECT_FALSE(Controls::GetButton("Fire"));
    EXPECT_TRUE(Controls::GetButtonUp("Fire"));
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(aim->enabled());
    rig.script.PressFinger(2, {700.f, 500.f});
    rig.Frame();
    rig.script.MoveFinger(2, {764.f, 500.f});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), 64.f / 1280.f);  // the look pad writes again
}

// The first case has neither pad and expects the message about the look pad; the second has the
// look pad, so only the aim pad is missing.
TEST(SwitcherPartners, WithoutItsPadsTheSwitcherLogsAndSwitchesItselfOff) {
    struct Case {
        bool withTouchPad;
        const char* error;
    };
    for (const Case& c : {Case{false, "Can't find `TouchPad`"}, Case{true, "Can't find `JoyPad`"}}) {
        // Rig and log are made anew in each round, so a message from the first case cannot satisfy
        // the second.
        ControlsRig rig;
        testing_support::LogCapture log;
        LookControlsSwitcher* switcher = nullptr;
        rig.Load([&](engine::World& w) {
            GameObject& panel = Stretched(Canvas(w), "Panel");
            if (c.withTouchPad) Area(panel, "LookPad", {1.f, 0.f}).AddComponent<TouchPad>();
            switcher = &Area(panel, "AimArea", {0.f, 0.f}).AddComponent<LookControlsSwitcher>();
        });
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        EXPECT_FALSE(switcher->enabled()) << c.error;
    }
}

// ---- Steering wheel ----

class WheelTest : public ::testing::Test {
  protected:
    ControlsRig rig;
    Wheel* wheel = nullptr;
    // Kept across calls of Turn, so a second turn goes on from where the finger is and does not
    // jump back to zero.
    float fingerAngle = 0.f;  // degrees around the wheel centre (200, 200)

    void SetUp() override {
        rig.Load([&](engine::World& w) {
            GameObject& area = Area(Canvas(w), "Wheel", {0.f, 0.f});
            wheel = &area.AddComponent<Wheel>();
            wheel->WheelImage = Knob(area, "WheelImage", 200.f);
        });
        rig.Frame();  // the wheel measures itself at start
        // On the rim to the right of the centre, which is angle 0 and matches the initial
        // fingerAngle.
        rig.script.PressFinger(1, {300.f, 200.f});
        rig.Frame();
    }
    /// Moves the finger around the centre by `degrees` in steps of 10 (counter-clockwise positive).
    void Turn(float degrees) {
        // One frame per 10 degrees, so the wheel sees a short move each time: 170 degrees take 17
        // frames. Turns that are not multiples of 10 go on to the next step, 25 becoming 30.
        for (float done = 0.f; std::abs(done) < std::abs(degrees); done += std::copysign(10.f, degrees)) {
            fingerAngle += std::copysign(10.f, degrees);
            // Degrees to radians for the sine and cosine; 57.29578 is 180 / pi.
            float r = fingerAngle / 57.29578f;
            rig.script.MoveFinger(1, {200.f + 100.f * std::cos(r), 200.f + 100.f * std::sin(r)});
            rig.Frame();
        }
    }
};

// Turning by 170 and then by -260 degrees must end at -90, so nothing may be lost or added where
// the finger passes above the centre. The axis is the angle as a share of 540, here about 0.315.
TEST_F(WheelTest, AFingerOnTheRimTurnsTheWheelWithoutAJumpAcrossTheVertical) {
    EXPECT_FLOAT_EQ(wheel->Radius(), 100.f);
    Turn(170.f);  // crosses the vertical through the centre at 90 degrees
    EXPECT_NEAR(wheel->CurrentAngle(), 170.f, 1e-3f);
    EXPECT_NEAR(rig.Axis("Horizontal"), 170.f / 540.f, 1e-5f);
    Turn(-260.f);
    EXPECT_NEAR(wheel->CurrentAngle(), -90.f, 1e-3f);
}

// Two full turns of the finger are cut off at one and a half, 540 degrees, where the axis reads 1.
TEST_F(WheelTest, TheAngleStopsAtTheLimitAndDecaysAfterRelease) {
    Turn(720.f);
    EXPECT_FLOAT_EQ(wheel->CurrentAngle(), 540.f);
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), 1.f);
    rig.script.ReleaseFinger(1);
    rig.Frame();  // one physics step after the release: 2 % of the angle gone
    EXPECT_NEAR(wheel->CurrentAngle(), 540.f * 0.98f, 1e-3f);
    // With 2 % lost per physics step, about 0.98 to the power of 201, or 0.017, is left: below
    // 0.02 but not yet zero.
    rig.world.Step(200);
    EXPECT_LT(rig.Axis("Horizontal"), 0.02f);
    EXPECT_GT(rig.Axis("Horizontal"), 0.f);
}

// ---- Axis buttons, down and up events, interface buttons ----

TEST(AxisTouchButtonTest, APressMovesOneStepTowardItsValueAndAReleaseWritesZero) {
    ControlsRig rig;
    AxisTouchButton* left = nullptr;
    AxisTouchButton* right = nullptr;
    rig.Load([&](engine::World& w) {
        GameObject& canvas = Canvas(w);
        right = &Area(canvas, "Right", {1.f, 0.f}, {100.f, 100.f}).AddComponent<AxisTouchButton>();
        left = &Area(canvas, "Left", {0.f, 0.f}, {100.f, 100.f}).AddComponent<AxisTouchButton>();
        left->axisValue = -1.f;
    });
    // Each button finds the other through their shared axis name; neither link is set by the test.
    EXPECT_EQ(left->pairedWith.Get(), right);
    EXPECT_EQ(right->pairedWith.Get(), left);
    rig.script.PressFinger(1, {50.f, 50.f});
    rig.Frame(0.02f);
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), -3.f * 0.02f);
    rig.world.Step(5);
    EXPECT_FLOAT_EQ(rig.Axis("Horizontal"), -3.f * 0.02f);  // once per press, no further
    rig.script.ReleaseFinger(1);
    rig.Frame(0.01f);
    EXPECT_EQ(rig.Axis("Horizontal"), 0.f);
}

// Follows the pairing through a button's life: ignored while inactive, linked both ways once
// activated, cleared when destroyed, and open again for a button that arrives later.
TEST(AxisTouchButtonTest, PairsOnlyWithEnabledButtonsOfItsOwnAxis) {
    ControlsRig rig;
    AxisTouchButton* left = nullptr;
    AxisTouchButton* up = nullptr;
    AxisTouchButton* off = nullptr;
    rig.Load([&](engine::World& w) {
        GameObject& canvas = Canvas(w);
        // Corner values of 2 and 3 put a button beyond the right edge of the canvas, away from the
        // others.
        GameObject& hidden = Area(canvas, "Off", {2.f, 0.f}, {100.f, 100.f});
        // Made inactive before the component is added, so the button is never enabled during the
        // load.
        hidden.SetActive(false);
        off = &hidden.AddComponent<AxisTouchButton>();
        up = &Area(canvas, "Up", {1.f, 0.f}, {100.f, 100.f}).AddComponent<AxisTouchButton>();
        up->axisName = "Vertical";
        left = &Area(canvas, "Left", {0.f, 0.f}, {100.f, 100.f}).AddComponent<AxisTouchButton>();
    });
    EXPECT_EQ(left->pairedWith.Get(), nullptr) << "the other axis and the inactive button do not pair";
    EXPECT_EQ(up->pairedWith.Get(), nullptr);
    off->gameObject().SetActive(true);
    EXPECT_EQ(off->pairedWith.Get(), left);
    EXPECT_EQ(left->pairedWith.Get(), off);
    rig.world.Destroy(off->gameObject());
    rig.Frame();
    EXPECT_EQ(left->pairedWith.Get(), nullptr);
    AxisTouchButton& late =
        Area(Canvas(rig.world), "Right", {3.f, 0.f}, {100.f, 100.f}).AddComponent<AxisTouchButton>();
    EXPECT_EQ(late.pairedWith.Get(), left);
}

// The click must follow the button going down and not the number of physics steps or the time it
// is held, hence one long frame of 0.06 s and three more with the finger still down.
TEST(InputButtonTest, ClicksItsButtonOnceInTheFrameTheNamedButtonGoesDown) {
    ControlsRig rig;
    int clicks = 0;
    rig.Load([&](engine::World& w) {
        NamedButton(Canvas(w), "Action");
        GameObject& go = w.CreateObject("Button");
        go.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
        go.AddComponent<InputButton>().InputButtonName = "Action";
    });
    rig.Frame();
    rig.script.PressFinger(1, {50.f, 50.f});
    rig.Frame(0.06f);
    EXPECT_EQ(clicks, 1);
    rig.world.Step(3);
    EXPECT_EQ(clicks, 1);
}

// No scene is loaded, so nothing has registered these names; asking for them must still give a
// plain answer and not throw.
TEST(ControlsFacade, UnpublishedAxesReadZeroAndUnpressedButtonsReadFalse) {
    ControlsRig rig;
    EXPECT_EQ(Controls::GetAxis("Lean"), 0.f);
    EXPECT_FALSE(Controls::GetButton("SuperKick"));
    EXPECT_FALSE(Controls::GetButtonDown("SuperKick"));
    EXPECT_FALSE(Controls::GetButtonUp("SuperKick"));
}

// ---- A tap across frames of zero, one and several physics steps ----

class TapAcrossSteps : public ::testing::TestWithParam<testing_support::StepCase> {};

// Press and release both arrive before the second of five frames. The tap must not vanish when
// that frame has no physics step, and must not count twice when it has several.
TEST_P(TapAcrossSteps, ATapIsDownInOneFrameAndTheSlotHoldsItForTheNextSteps) {
    ControlsRig rig;
    testing_support::FrameProbe* down = nullptr;
    testing_support::FrameProbe* slot = nullptr;
    rig.Load([&](engine::World& w) {
        NamedButton(Canvas(w), "Jump");
        ControlsRig::AddInputManager(w);
        down = &w.CreateObject("Down").AddComponent<testing_support::FrameProbe>();
        down->read = [] { return Controls::GetButtonDown("Jump"); };
        slot = &w.CreateObject("Slot").AddComponent<testing_support::FrameProbe>();
        slot->read = [] {
            return Game::Character::InputManager::Instance().GetInput<bool>(Game::Character::InputType::Jump,
                                                                            false);
        };
    });
    // The frame length decides how many physics steps fall into a frame; the same checks run for
    // each length in StepCases.
    const float frame = GetParam().frameSeconds;
    rig.Frame(frame);
    rig.script.PressFinger(1, {50.f, 50.f});
    rig.script.ReleaseFinger(1);  // inside one frame: down in this one, up in the next
    rig.world.Step(4, frame);
    EXPECT_EQ(down->Pattern(), "01000");
    // The slot is filled after the frame's physics steps, so the steps of the frame after the
    // press read it, however many there are.
    std::string inFrame;
    for (bool b : slot->inFrame) inFrame += b ? '1' : '0';
    EXPECT_EQ(inFrame, "01000");
    // Compares the steps of one frame with the slot at the end of the frame before: either each
    // step read true or none did. The first frame has no predecessor and is left out, and a frame
    // without steps compares 0 with 0.
    for (std::size_t f = 1; f < slot->steps.size(); ++f)
        EXPECT_EQ(slot->trueSteps[f], slot->inFrame[f - 1] ? slot->steps[f] : 0) << "frame " << f + 1;
}

INSTANTIATE_TEST_SUITE_P(Steps, TapAcrossSteps, ::testing::ValuesIn(testing_support::StepCases()),
                         [](const auto& info) {
                             return "Frame" + testing_support::NamePart(info.param.frameSeconds) + "s";
                         });

}  // namespace
