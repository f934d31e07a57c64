/*
 * Follows pointer input from the script through the event system to the handlers, and checks which
 * object hears what and in which order. A test changes the scripted input, runs a frame and
 * compares that frame's journal as a whole, so a missing, extra or misplaced event fails it. The
 * later parts cover which canvas a raycast hits first, when a button counts a click, and how a
 * press made by a control looks to the physics steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/FrameProbe.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

using namespace engine;
using testing_support::FrameProbe;
using ui_test::Recorder;
using ui_test::UiRig;

namespace {

using Journal = std::vector<std::string>;

// Two targets side by side on one canvas: A covers x 0..100, B covers x 200..300 (y 0..100).
class Events : public ::testing::Test {
  protected:
    UiRig rig;
    Journal journal;
    // The order of these members matters: the canvas needs the rig, and both images need the
    // canvas.
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& a = rig.MakeImage(canvas, "A", {0.f, 0.f}, {100.f, 100.f});
    GameObject& b = rig.MakeImage(canvas, "B", {200.f, 0.f}, {100.f, 100.f});

    void SetUp() override {
        a.AddComponent<Recorder>(journal);
        b.AddComponent<Recorder>(journal);
    }
    // Clears the journal before the frame, so the returned copy holds only what that frame sent.
    Journal Frame() {
        journal.clear();
        rig.world.Frame(0.02f);
        return journal;
    }
};

TEST_F(Events, APressAndReleaseOnATargetEntersDownsUpsClicksAndExits) {
    rig.script.PressFinger(1, {50.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0"}));
    // A finger held still sends nothing.
    EXPECT_EQ(Frame(), Journal{});
    rig.script.ReleaseFinger(1);
    EXPECT_EQ(Frame(), (Journal{"A:Up#0", "A:Click#0", "A:Exit#0"}));
    // Pointer ids count from 0 and are not the finger's own id, which is 1 here. After the release
    // the pointer's data is gone.
    EXPECT_EQ(rig.events.GetPointerData(0), nullptr);
}

TEST_F(Events, ATapInsideOneFrameStillClicks) {
    rig.script.PressFinger(1, {50.f, 50.f});
    rig.script.ReleaseFinger(1);
    // The release waits for the next frame, so handlers see the press and its end in separate
    // frames.
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0"}));
    EXPECT_EQ(Frame(), (Journal{"A:Up#0", "A:Click#0", "A:Exit#0"}));
}

// Fingers 11 and 22 become pointers 0 and 1, and each keeps its own press and drag.
TEST_F(Events, TwoFingersOnTwoTargetsAreTwoPointers) {
    rig.script.PressFinger(11, {50.f, 50.f});
    rig.script.PressFinger(22, {250.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0", "B:Enter#1", "B:Down#1"}));
    // Moving 20 across and 10 up passes the drag threshold, and the first Drag comes in the same
    // frame as BeginDrag.
    rig.script.MoveFinger(22, {270.f, 60.f});
    EXPECT_EQ(Frame(), (Journal{"B:BeginDrag#1", "B:Drag#1"}));
    rig.script.ReleaseFinger(11);
    EXPECT_EQ(Frame(), (Journal{"A:Up#0", "A:Click#0", "A:Exit#0"}));
    rig.script.ReleaseFinger(22);  // dragged inside B and released on it: still a click
    EXPECT_EQ(Frame(), (Journal{"B:Up#1", "B:Click#1", "B:EndDrag#1", "B:Exit#1"}));
}

// Hover and drag are tracked apart: Enter and Exit follow what lies under the finger, while Drag,
// Up and EndDrag stay with the object that was pressed.
TEST_F(Events, ADragThatLeavesItsTargetKeepsSendingToIt) {
    rig.script.PressFinger(1, {50.f, 50.f});
    Frame();
    rig.script.MoveFinger(1, {55.f, 50.f});  // under the drag threshold
    EXPECT_EQ(Frame(), Journal{});
    rig.script.MoveFinger(1, {150.f, 50.f});  // off A, over nothing
    EXPECT_EQ(Frame(), (Journal{"A:Exit#0", "A:BeginDrag#0", "A:Drag#0"}));
    EXPECT_TRUE(rig.events.GetPointerData(0)->dragging);
    rig.script.MoveFinger(1, {250.f, 50.f});  // over B
    EXPECT_EQ(Frame(), (Journal{"B:Enter#0", "A:Drag#0"}));
    rig.script.ReleaseFinger(1);
    EXPECT_EQ(Frame(), (Journal{"A:Up#0", "A:EndDrag#0", "B:Exit#0"}));  // no click: released elsewhere
}

TEST_F(Events, ACanceledTouchReleasesWithoutAClick) {
    rig.script.PressFinger(1, {50.f, 50.f});
    Frame();
    rig.script.CancelFinger(1);
    // Up still arrives, so a control can let go of its pressed state, but no Click follows.
    EXPECT_EQ(Frame(), (Journal{"A:Up#0", "A:Exit#0"}));
}

TEST_F(Events, TheHoveringMouseEntersAndExitsAlongTheHierarchy) {
    // With this off the mouse is a pointer of its own, with the id -1, and can hover without being
    // pressed.
    rig.input.mouseActsAsFinger = false;
    // Covers 10 to 30 on both axes, so {50, 50} hits only A and {15, 15} hits the child.
    GameObject& inner = rig.MakeImage(a, "Inner", {10.f, 10.f}, {20.f, 20.f});
    inner.AddComponent<Recorder>(journal);
    rig.script.MoveMouse({50.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"A:Enter#-1"}));
    rig.script.MoveMouse({15.f, 15.f});  // onto A's child: A stays entered
    EXPECT_EQ(Frame(), (Journal{"Inner:Enter#-1"}));
    rig.script.MoveMouse({250.f, 50.f});
    // Exits run from the child up to its parent, and before the Enter of the new target.
    EXPECT_EQ(Frame(), (Journal{"Inner:Exit#-1", "A:Exit#-1", "B:Enter#-1"}));
    rig.script.PressMouse(0);
    EXPECT_EQ(Frame(), (Journal{"B:Down#-1"}));
    rig.script.ReleaseMouse(0);
    EXPECT_EQ(Frame(), (Journal{"B:Up#-1", "B:Click#-1"}));  // still hovering: no exit
    rig.script.MoveMouse({150.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"B:Exit#-1"}));
}

TEST_F(Events, AnEventGoesToTheNearestAncestorWithAHandler) {
    GameObject& label = RectTransform::CreateChild(a, "Label");
    label.AddComponent<Text>().text = "Ок";
    rig.script.PressFinger(1, {50.f, 50.f});  // the label is centred on A, 100 x 100
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0"}));
    // The object that was hit and the one that handles the press are kept apart: the label was
    // hit, and A above it took the event.
    EXPECT_EQ(rig.events.GetPointerData(0)->rawPointerPress.Get(), &label);
    EXPECT_EQ(rig.events.GetPointerData(0)->pointerPress.Get(), &a);
}

TEST_F(Events, TargetsThatDoNotCatchPointersLetThemThrough) {
    GameObject& cover = rig.MakeImage(canvas, "Cover", {0.f, 0.f}, {100.f, 100.f});  // in front of A
    cover.AddComponent<Recorder>(journal);
    rig.script.PressFinger(1, {50.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"Cover:Enter#0", "Cover:Down#0"}));
    rig.script.ReleaseFinger(1);
    // Ends the press in a frame of its own, so the next PressFinger starts afresh.
    Frame();

    cover.GetComponent<Image>()->raycastTarget = false;
    rig.script.PressFinger(1, {50.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0"}));
    rig.script.ReleaseFinger(1);
    Frame();

    // Turned back on so that only the group's setting can explain the next result.
    cover.GetComponent<Image>()->raycastTarget = true;
    cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
    rig.script.PressFinger(1, {50.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0"}));
}

TEST_F(Events, APressedObjectDestroyedMidPressIsForgotten) {
    rig.script.PressFinger(1, {50.f, 50.f});
    Frame();
    Destroy(a);
    // Gives the destruction a frame to take effect. Whatever the journal receives here is cleared
    // by the next Frame.
    rig.world.Frame(0.02f);
    rig.script.MoveFinger(1, {250.f, 50.f});
    // The finger moved 200 pixels, yet no drag begins, and the release below sends neither Up nor
    // Click: with A gone the press has no owner, and only hovering goes on.
    EXPECT_EQ(Frame(), (Journal{"B:Enter#0"}));
    rig.script.ReleaseFinger(1);
    EXPECT_EQ(Frame(), (Journal{"B:Exit#0"}));
}

TEST_F(Events, ADisabledHandlerHearsNothing) {
    a.GetComponent<Recorder>()->SetEnabled(false);
    rig.script.PressFinger(1, {50.f, 50.f});
    EXPECT_EQ(Frame(), Journal{});
    // Disabling the handler does not open the way to what lies behind: the image still stops the
    // ray.
    EXPECT_TRUE(rig.events.GetPointerData(0)->pointerCurrentRaycast.isValid());  // A's image still catches it
}

TEST_F(Events, AThrowingHandlerIsLoggedAndTheOthersRun) {
    struct Thrower : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    testing_support::LogCapture log;
    // Sits on the same object as the Recorder, whose Down must arrive although this handler
    // throws.
    a.AddComponent<Thrower>();
    rig.script.PressFinger(1, {50.f, 50.f});
    EXPECT_EQ(Frame(), (Journal{"A:Enter#0", "A:Down#0"}));
    EXPECT_TRUE(log.Contains("OnPointerDown on 'A' failed: boom"));
}

// ---- Which canvas is in front ----

struct OrderCase {
    int first, second;  // sorting orders of the canvas made first and the one made second
    const char* hit;
};

class CanvasOrder : public ::testing::TestWithParam<OrderCase> {};

// Both images cover the same square, so only the order of the canvases decides. The hits come
// front to back, and hits[0] is what a press would reach.
TEST_P(CanvasOrder, TheSortingOrderDecidesTheHitThenTheHierarchy) {
    const OrderCase& c = GetParam();
    UiRig rig;
    GameObject& first = rig.MakeCanvas("First", c.first);
    GameObject& second = rig.MakeCanvas("Second", c.second);
    rig.MakeImage(first, "InFirst", {0.f, 0.f}, {100.f, 100.f});
    rig.MakeImage(second, "InSecond", {0.f, 0.f}, {100.f, 100.f});
    rig.world.Frame(0.02f);
    auto hits = rig.events.RaycastAll({50.f, 50.f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), c.hit);
}

// The higher order wins whichever canvas was made first: {5, -5} hits the first one, and {-2, -1}
// the second, as -1 is the higher.
INSTANTIATE_TEST_SUITE_P(All, CanvasOrder,
                         ::testing::Values(OrderCase{0, 1, "InSecond"}, OrderCase{1, 0, "InFirst"},
                                           OrderCase{5, -5, "InFirst"}, OrderCase{-2, -1, "InSecond"},
                                           // Equal orders: the later canvas lies in front.
                                           OrderCase{3, 3, "InSecond"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // number such as -5 cannot go in as it is.
                             return "Orders" + testing_support::NamePart(info.param.first) + "And" +
                                    testing_support::NamePart(info.param.second);
                         });

// A child lies in front of its parent but behind the parent's later siblings, which gives Front,
// BackChild, Back.
TEST(CanvasOrderTest, InsideACanvasLaterSiblingsLieInFront) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& back = rig.MakeImage(canvas, "Back", {0.f, 0.f}, {100.f, 100.f});
    rig.MakeImage(back, "BackChild", {0.f, 0.f}, {100.f, 100.f});
    rig.MakeImage(canvas, "Front", {0.f, 0.f}, {100.f, 100.f});
    std::vector<std::string> names;
    for (const RaycastResult& r : rig.events.RaycastAll({50.f, 50.f})) names.push_back(r.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "BackChild", "Back"}));
    // Moving the parent to the end takes its child along, so BackChild now comes before Front.
    back.transform().SetAsLastSibling();
    EXPECT_EQ(rig.events.RaycastAll({50.f, 50.f})[0].gameObject->name(), "BackChild");
}

// The canvases are kept as they are enabled; their order must still be the hierarchy's and the
// sorting order's, whatever order they were enabled in.
TEST(CanvasOrderTest, ACanvasEnabledAgainKeepsItsPlaceAndFollowsANewSortingOrder) {
    UiRig rig;
    GameObject& first = rig.MakeCanvas("First");
    GameObject& second = rig.MakeCanvas("Second");
    rig.MakeImage(first, "InFirst", {0.f, 0.f}, {100.f, 100.f});
    rig.MakeImage(second, "InSecond", {0.f, 0.f}, {100.f, 100.f});
    auto front = [&] {
        auto hits = rig.events.RaycastAll({50.f, 50.f});
        return hits.empty() ? std::string("none") : hits[0].gameObject->name();
    };

    // Enabling First again makes it the canvas enabled last. If that order counted, InFirst would
    // wrongly come to the front.
    first.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(rig.events.RaycastAll({50.f, 50.f}).size(), 1u) << "a disabled canvas is not hit";
    first.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(front(), "InSecond") << "the later canvas in the hierarchy stays in front";

    // A new order on an enabled canvas must count at the next raycast, without enabling it again.
    first.GetComponent<Canvas>()->SetSortingOrder(1);
    EXPECT_EQ(front(), "InFirst");
    // Second was already behind, so the count of hits is what shows that it has dropped out.
    second.SetActive(false);
    EXPECT_EQ(front(), "InFirst");
    EXPECT_EQ(rig.events.RaycastAll({50.f, 50.f}).size(), 1u);
}

// ---- Buttons ----

TEST(ButtonTest, AClickRaisesOnClickOnlyWhileInteractable) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& go = rig.MakeImage(canvas, "Button", {0.f, 0.f}, {100.f, 100.f});
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    auto tap = [&] {
        rig.script.PressFinger(1, {50.f, 50.f});
        rig.script.ReleaseFinger(1);
        // Two frames, because a press and release made together are delivered one frame apart.
        rig.world.Step(2);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    // Placed on the canvas above the button, which is interactable itself again, so a group
    // further up can block a click alone.
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    group.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    group.SetEnabled(false);  // a disabled group has no say
    tap();
    EXPECT_EQ(clicks, 2);
}

// ---- A control pressing a named button, seen by the physics steps ----

class PressOnDown : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    // Turns the pointer event into a named button, which the test reads back through rig.virtuals.
    void OnPointerDown(PointerEventData&) override { VirtualInput::Current().PressButton("Jump"); }
    void OnPointerUp(PointerEventData&) override { VirtualInput::Current().ReleaseButton("Jump"); }
};

using testing_support::StepCase;

class ControlPressAcrossSteps : public ::testing::TestWithParam<StepCase> {};

// The cases differ in frame length and so in the physics steps of one frame. However many there
// are, those of the press frame must agree, and the button counts as newly down for one frame
// only.
TEST_P(ControlPressAcrossSteps, EveryStepOfThePressFrameSeesTheDownAndNoLaterOne) {
    const StepCase& c = GetParam();
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    rig.MakeImage(canvas, "JumpButton", {0.f, 0.f}, {100.f, 100.f}).AddComponent<PressOnDown>();
    auto& down = rig.world.CreateObject("Down").AddComponent<FrameProbe>();
    down.read = [&] { return rig.virtuals.GetButtonDown("Jump"); };
    auto& up = rig.world.CreateObject("Up").AddComponent<FrameProbe>();
    up.read = [&] { return rig.virtuals.GetButtonUp("Jump"); };

    rig.script.PressFinger(1, {50.f, 50.f});
    rig.script.ReleaseFinger(1);  // a tap inside one frame
    rig.world.Step(3, c.frameSeconds);

    // Makes sure the first frame ran the number of steps this case is about, since the patterns
    // alone would not show it.
    ASSERT_EQ(down.steps[0], c.stepsInFirstFrame);
    // One digit for each of the three frames: the down is seen in the first, and the up in the
    // second because the release of a tap comes a frame later.
    EXPECT_EQ(down.Pattern(), "100");
    EXPECT_EQ(up.Pattern(), "010");
}

INSTANTIATE_TEST_SUITE_P(All, ControlPressAcrossSteps, ::testing::ValuesIn(testing_support::StepCases()),
                         [](const auto& info) {
                             return "Frame" + testing_support::NamePart(info.param.frameSeconds) + "s";
                         });

}  // namespace
