/*
 * Tests how the touch host turns fingers into slots, runs its controls over them and answers
 * queries by key. In a frame the slots take up the queued finger changes, going from Start through
 * Stationary or Moving to End and Invalid; controls follow slots by index, and queries read what
 * the controls made of them. A lookup takes the first control with the key in priority order, so
 * that order decides results. Replaced controls stay until the frame ends. The closing tests cover
 * a slot driven by the mouse and a host whose world has no raw input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TouchRig.h"
#include "input/Button.h"
#include "input/CameraPanel.h"
#include "input/Pan.h"
#include "input/Rotate.h"
#include "input/Stick.h"
#include "input/Zoom.h"
#include "support/LogCapture.h"

using namespace Game::Character;
using engine::Vector2;
using input_test::TouchRig;

namespace {

// ---- The touch slots ----

TEST(TouchSlots, AFingerStartsRestsMovesEndsAndIsGone) {
    TouchRig rig;
    // The finger's id is 7, yet it lands in slot 0, so the checks below ask by slot index and not
    // by finger id.
    rig.Down(7, {100.f, 100.f});
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::Start);
    EXPECT_EQ(rig.Slot(0).StartPosition, Vector2(100.f, 100.f));
    EXPECT_EQ(rig.Slot(0).DeltaPosition, Vector2(0.f));
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::Stationary);
    // The three moves are 0.3 pixels each. Distance is measured from the last counted position, so
    // slow drift adds up until it passes half a pixel; at 100.6 the reference moves along, and
    // 100.9 is again too close to it.
    rig.Move(7, {100.3f, 100.f});  // under half a pixel from where it last moved
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::Stationary);
    rig.Move(7, {100.6f, 100.f});  // 0.6 from the start: counts
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::Moving);
    rig.Move(7, {100.9f, 100.f});  // 0.3 from where it last counted as moving
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::Stationary);
    // Five frames have run with the finger down, but the landing frame counts as zero: 4 x 0.02 s
    // = 0.08.
    EXPECT_NEAR(rig.Slot(0).PressTime, 0.08f, 1e-5f);
    rig.Up(7);
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::End);
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::Invalid);
    EXPECT_EQ(rig.host->GetTouchProcessor().GetActiveTouchCount(), 0);
}

TEST(TouchSlots, EachFingerKeepsItsOwnSlot) {
    TouchRig rig;
    rig.Down(1, {100.f, 100.f});
    rig.Down(2, {800.f, 300.f});
    rig.Frame();
    EXPECT_EQ(rig.host->GetTouchProcessor().GetActiveTouchCount(), 2);
    EXPECT_EQ(rig.Slot(1).StartPosition, Vector2(800.f, 300.f));
    rig.Up(1);
    rig.Move(2, {820.f, 300.f});
    rig.Frame();
    EXPECT_EQ(rig.Slot(0).Status, TouchStatus::End);
    EXPECT_EQ(rig.Slot(1).Status, TouchStatus::Moving);
    EXPECT_EQ(rig.Slot(1).DeltaPosition, Vector2(20.f, 0.f));
    // Slot 0 is empty now, but finger 2 does not move up into it. Active slots can thus lie beyond
    // the active count, and a loop bounded by that count would miss them.
    rig.Frame();
    EXPECT_EQ(rig.host->GetTouchProcessor().GetActiveTouchCount(), 1);
    // An index without a slot gives null, so a caller has to check the result before following it.
    EXPECT_EQ(rig.host->GetTouchProcessor().GetTouch(2), nullptr);
    EXPECT_EQ(rig.host->GetTouchProcessor().GetTouch(-1), nullptr);
}

// ---- Queries ----

TEST(TouchHost, WithoutControlsEveryQueryAnswersNothingEveryFrame) {
    TouchRig rig;
    rig.Down(1, {100.f, 100.f});
    rig.Down(2, {900.f, 100.f});
    for (int frame = 0; frame < 4; ++frame) {
        rig.Move(1, {100.f + 30.f * frame, 100.f});
        rig.Frame();
        for (const char* key : {"Horizontal", "Jump", "Zoom", "Rotate", "Pan", ""}) {
            EXPECT_EQ(rig.host->GetAxis(key), 0.f);
            EXPECT_FALSE(rig.host->GetButton(key) || rig.host->GetButtonDown(key) ||
                         rig.host->GetButtonUp(key));
            EXPECT_EQ(rig.host->GetZoom(key), 0.f);
            EXPECT_EQ(rig.host->GetRotation(key), 0.f);
            EXPECT_EQ(rig.host->GetPan(key), Vector2(0.f));
        }
    }
}

TEST(TouchHost, AStickAnswersXUnderItsFirstKeyAndYUnderItsSecond) {
    TouchRig rig;
    rig.host->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left);
    rig.Down(1, {200.f, 200.f});
    rig.Frame();
    rig.Move(1, {232.f, 200.f});  // half the travel right
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.host->GetAxis("Horizontal"), 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(rig.host->GetAxis("Vertical"), 0.f);
    // x returns to the landing point's 200, so the offset is 64 pixels straight down: the stick
    // measures from where the finger landed, not from its last position.
    rig.Move(1, {200.f, 136.f});  // all of it down
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.host->GetAxis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(rig.host->GetAxis("Vertical"), -1.f);
    EXPECT_FALSE(rig.host->GetButton("Horizontal"));  // a stick is no button
    rig.Up(1);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.host->GetAxis("Horizontal"), 0.f);
}

TEST(TouchHost, AStickOnlyTakesFingersThatStartOnItsSide) {
    TouchRig rig;
    rig.host->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left);
    rig.host->CreateMasterControl("Horizontal_R", "Vertical_R", ControlType::Stick, ControlSide::Right);
    rig.Down(1, {700.f, 200.f});
    rig.Frame();
    rig.Move(1, {300.f, 200.f});  // slides across to the left half: still the right stick's
    rig.Frame();
    EXPECT_EQ(rig.host->GetAxis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(rig.host->GetAxis("Horizontal_R"), -1.f);
}

TEST(TouchHost, ReplacingAMasterControlTakesTheOldOneOffAtTheFrameEnd) {
    TouchRig rig;
    BaseControl* stick =
        rig.host->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left);
    BaseControl* panel =
        rig.host->CreateMasterControl("LookX", "LookY", ControlType::CameraPanel, ControlSide::Left);
    ASSERT_NE(panel, nullptr);
    std::vector<BaseControl*> both = rig.host->GetControls();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(std::find(both.begin(), both.end(), stick), both.end());
    EXPECT_NE(std::find(both.begin(), both.end(), panel), both.end());
    // A stick and a panel are accepted as master controls, a button is not. The call returns null
    // but still takes the panel off its side, which is why the host ends up empty.
    EXPECT_EQ(rig.host->CreateMasterControl("A", "B", ControlType::Button, ControlSide::Left), nullptr);
    EXPECT_EQ(rig.host->GetControls().size(), 2u) << "both wait for the frame end";
    // The old controls stay in the list until this frame ends; afterwards `stick` and `panel`
    // point to removed components and must not be used.
    rig.Frame();
    EXPECT_TRUE(rig.host->GetControls().empty());
    EXPECT_TRUE(rig.host->gameObject().GetComponents<BaseControl>().empty());
}

// With the first finger lifted, the button's finger lives in slot 1 while only one slot is
// active: its release must still be seen.
TEST(TouchHost, AButtonSeesItsReleaseAfterAnEarlierFingerLeft) {
    TouchRig rig;
    Button& jump = rig.host->CreateButton("Jump");
    jump.Position = {0.5f, 0.f};
    jump.Size = {0.5f, 1.f};
    rig.Down(1, {100.f, 100.f});
    rig.Frame();
    rig.Down(2, {800.f, 100.f});
    rig.Frame();
    EXPECT_TRUE(rig.host->GetButtonDown("Jump"));
    rig.Up(1);
    rig.Frame();
    rig.Frame();
    EXPECT_TRUE(rig.host->GetButton("Jump"));
    rig.Up(2);
    rig.Frame();
    EXPECT_TRUE(rig.host->GetButtonUp("Jump"));
    rig.Frame();
    EXPECT_FALSE(rig.host->GetButton("Jump") || rig.host->GetButtonUp("Jump"));
}

// Touch indices set from outside (an editor, a script) may name slots the host lacks: the
// controls drop them and take the next gesture.
TEST(TouchHost, ControlsFollowingSlotsTheHostLacksRecover) {
    TouchRig rig;
    BaseControl* stick = rig.host->CreateMasterControl("H", "V", ControlType::Stick, ControlSide::Left);
    BaseControl* panel =
        rig.host->CreateMasterControl("LX", "LY", ControlType::CameraPanel, ControlSide::Right);
    Zoom& zoom = rig.host->CreateZoom("Zoom");
    Rotate& rotate = rig.host->CreateRotation("Rotate");
    Pan& pan = rig.host->CreatePan("Pan");
    Button& button = rig.host->CreateButton("Jump");
    for (BaseControl* c : std::vector<BaseControl*>{stick, panel, &zoom, &rotate, &pan, &button}) {
        c->Size = {1.f, 1.f};
        c->TouchIndex = 7;
        c->TouchIndexAux = -5;
    }
    // Marked active, zoom and rotation would at once read their two stored slots, 7 and -5,
    // instead of waiting for a new gesture.
    zoom.Active = rotate.Active = true;
    rig.Down(1, {100.f, 100.f});
    rig.Down(2, {900.f, 100.f});
    for (int frame = 0; frame < 3; ++frame) {
        rig.Move(1, {100.f + 20.f * frame, 100.f});
        rig.Frame();
        EXPECT_EQ(rig.host->GetZoom("Zoom"), 0.f);
        EXPECT_EQ(rig.host->GetRotation("Rotate"), 0.f);
    }
    rig.Up(1);
    rig.Up(2);
    rig.Frame();
    rig.Frame();
    // An index of -1 stands for no finger; a control stuck on 7 would not take up the next one.
    for (BaseControl* c : rig.host->GetControls()) EXPECT_EQ(c->TouchIndex, -1) << c->InputKey0;
    rig.Down(3, {100.f, 100.f});
    rig.Frame();
    rig.Move(3, {164.f, 100.f});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.host->GetAxis("H"), 1.f);
}

// A pan reported by two fingers blocks the zoom they also make. The block comes from the
// host's update, so it holds whatever was asked before and however often.
TEST(TouchHost, APanBlocksZoomWhateverTheQueriesAskedBefore) {
    TouchRig rig;
    Pan& pan = rig.host->CreatePan("Pan");
    pan.Size = {1.f, 1.f};
    pan.DoublePan = true;
    Zoom& zoom = rig.host->CreateZoom("Zoom");
    zoom.Size = {1.f, 1.f};
    rig.Down(1, {100.f, 250.f});
    rig.Down(2, {300.f, 250.f});
    rig.Frame();
    for (int frame = 1; frame <= 10; ++frame) {
        rig.Move(1, {100.f + 10.f * frame, 250.f});
        // The gap grows by 2 pixels a frame, from 200 to 220 after ten, so the zoom control does
        // measure a change and ZoomDelta is not zero; it is GetZoom that holds it back during the
        // pan.
        rig.Move(2, {300.f + 12.f * frame, 250.f});  // the same way, drifting apart a little
        rig.Frame();
    }
    ASSERT_TRUE(rig.host->IsPanning());
    EXPECT_NE(zoom.ZoomDelta, 0.f);
    EXPECT_EQ(rig.host->GetZoom("Zoom"), 0.f);
    rig.host->GetPan("NoSuchPan");
    EXPECT_EQ(rig.host->GetZoom("Zoom"), 0.f);
    Vector2 first = rig.host->GetPan("Pan");
    // Two fingers report the first one's position, 100 + 10 x 10 = 200, not the midpoint, which is
    // at 310.
    EXPECT_EQ(first, Vector2(200.f, 250.f));
    EXPECT_EQ(rig.host->GetPan("Pan"), first);
    rig.Up(1);
    rig.Up(2);
    rig.Frame();
    rig.Frame();
    EXPECT_FALSE(rig.host->IsPanning());
    EXPECT_EQ(rig.host->GetPan("Pan"), Vector2(0.f));
}

// ---- Order of the controls ----

// Forty controls, past the size where a sort switches from insertion sort to partitioning,
// where a comparison that is true for equal elements walks off the range.
TEST(TouchHost, ControlsGoByPriorityAndEqualPrioritiesKeepTheirPlace) {
    TouchRig rig;
    std::vector<BaseControl*> made;
    for (int i = 0; i < 40; ++i) {
        Button& b = rig.host->CreateButton("B" + std::to_string(i));
        // Gives 0, 1, 2, 0, 1, 2 and so on. The timer and the operation count below get other
        // periods, so an order that looked at them would mix up the expected list.
        b.Priority = (i * 7) % 3;
        b.OperationTimer = float(i % 4);
        b.Operations = i % 5;
        made.push_back(&b);
    }
    std::vector<BaseControl*> expected;
    for (int priority : {2, 1, 0})
        for (BaseControl* c : made)
            if (c->Priority == priority) expected.push_back(c);
    // The order is already right after the priorities were changed, before a frame has run; the
    // second comparison shows that an update does not shuffle equal ones.
    EXPECT_EQ(rig.host->GetControls(), expected);
    rig.Frame();
    EXPECT_EQ(rig.host->GetControls(), expected);
}

TEST(TouchHost, TheOrderIsStrict) {
    TouchRig rig;
    Button& a = rig.host->CreateButton("A");
    Button& b = rig.host->CreateButton("B");
    for (auto [pa, pb] : {std::pair{0, 0}, {1, 0}, {0, 1}, {2, 2}}) {
        a.Priority = pa, b.Priority = pb;
        // Unequal timers and operation counts must not break a tie: with priorities 0 and 0, or 2
        // and 2, neither control comes before the other.
        a.OperationTimer = 3.f, b.Operations = 5;
        EXPECT_FALSE(MobileControls::ControlOrder(a, a));
        EXPECT_FALSE(MobileControls::ControlOrder(a, b) && MobileControls::ControlOrder(b, a));
        EXPECT_EQ(MobileControls::ControlOrder(a, b), pa > pb);
    }
}

TEST(TouchHost, TheFirstControlBearingAKeyAnswersForIt) {
    TouchRig rig;
    Button& low = rig.host->CreateButton("Fire");
    low.Size = {1.f, 1.f};
    Zoom& high = rig.host->CreateZoom("Fire");  // priority 2: comes first
    high.Size = {1.f, 1.f};
    rig.Down(1, {100.f, 100.f});
    rig.Frame();
    EXPECT_TRUE(low.IsPressed());
    // The button is pressed, but the lookup stops at the zoom control, which has no button state
    // to give. Raising the button's priority to 5 puts it first, and the answer changes.
    EXPECT_FALSE(rig.host->GetButton("Fire"));
    low.Priority = 5;
    rig.Frame();
    EXPECT_TRUE(rig.host->GetButton("Fire"));
}

}  // namespace

namespace {

// The desktop drives a slot with the left mouse button; repeated quick clicks count as taps.
TEST(TouchSlots, TheMouseDrivesASlotAndCountsQuickClicks) {
    TouchRig rig;
    SimTouch slot(0, engine::KeyCode::LeftAlt);
    // The rig's frame must run first so that the slot reads this frame's mouse and not the
    // previous one's.
    auto frame = [&] {
        rig.Frame();
        slot.UpdateTouchSim();
    };
    rig.script.MoveMouse({300.f, 200.f});
    rig.script.PressMouse();
    frame();
    EXPECT_EQ(slot.Status, TouchStatus::Start);
    EXPECT_EQ(slot.StartPosition, Vector2(300.f, 200.f));
    frame();
    EXPECT_EQ(slot.Status, TouchStatus::Stationary);
    rig.script.MoveMouse({310.f, 200.f});
    frame();
    EXPECT_EQ(slot.Status, TouchStatus::Moving);
    EXPECT_EQ(slot.DeltaPosition, Vector2(10.f, 0.f));
    rig.script.ReleaseMouse();
    frame();
    EXPECT_EQ(slot.Status, TouchStatus::End);
    frame();
    EXPECT_EQ(slot.Status, TouchStatus::Invalid);
    // This press comes five frames after the first, about 0.1 s, and so continues its count. The
    // twenty frames further down, about 0.4 s, let the count fall back to 1.
    rig.script.PressMouse();
    frame();
    rig.script.ReleaseMouse();
    frame();
    EXPECT_EQ(slot.TapCount, 2);  // within the tap window of the press
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(slot.TapCount, 1);
}

}  // namespace

namespace {

TEST(TouchHost, RunsInAWorldWithoutRawInput) {
    // A bare world in place of TouchRig: the host is built by hand below the camera root and has
    // no input source to read.
    testing_support::TestWorld world;
    world.sceneRegistry().Add("Bare", [](engine::World& w, engine::Scene&) {
        w.CreateObject("GameCamera").CreateChild("MobileControls").AddComponent<MobileControls>();
    });
    world.LoadSceneNow("Bare");
    // The capture begins after loading, so it counts errors from the three frames and the calls
    // around them, not those of the load.
    testing_support::LogCapture log;
    MobileControls& host = MobileControls::Instance();
    host.CreateButton("Jump").Size = {1.f, 1.f};
    world.Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(host.GetButton("Jump"));
    EXPECT_EQ(host.GetTouchProcessor().GetActiveTouchCount(), 0);
}

}  // namespace
