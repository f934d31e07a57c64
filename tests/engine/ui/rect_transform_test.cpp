/*
 * Checks where rectangles anchored under a full-screen canvas land on the screen, and how the
 * canvas scale, a change of parent, a parent's new size and a rotation alter that. Each test
 * builds its own rig, sets up the rectangles and compares the result in pixels, with y growing
 * upwards from the bottom-left corner. Where the screen size or canvas scale is under test, a
 * frame is run before the rectangle is read. The parameterized tests take their expected numbers
 * from tables, so another screen or anchor setup needs only another row.
 */
#include <gtest/gtest.h>

#include "UiRig.h"

using namespace engine;
using ui_test::UiRig;

namespace {

// The cast is unchecked: pass only objects whose transform is a RectTransform, such as those from
// CreateChild.
RectTransform& Rt(GameObject& go) {
    return static_cast<RectTransform&>(go.transform());
}

// The four parts are compared with a tolerance, because scaling and anchor fractions can leave
// float rounding. EXPECT rather than ASSERT lets one failure report each part that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

// A child of a full-screen canvas at scale 1, at two screen sizes.
struct LayoutCase {
    const char* name;
    // Anchors are fractions of the parent, and the size delta is added to the span between them:
    // with equal anchors it is the whole size, with spread ones a margin. The pivot is the point
    // of the rectangle, again as a fraction, that the anchored position places.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Expected pixels, as minimum corner and then size.
    Rect at1280x720, at800x480;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, AnchorsAndPivotPlaceTheRectangleOnEachScreen) {
    const LayoutCase& c = GetParam();
    // The rig's starting screen has to be 1280x720 for the first expectation, since nothing
    // resizes it before that.
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& child = RectTransform::CreateChild(canvas, "Child");
    RectTransform& rt = Rt(child);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rig.world.Frame(0.02f);
    ExpectRect(rt.screenRect(), c.at1280x720);

    rig.script.Resize({800.f, 480.f});
    // The canvas gets a frame to take up the new screen. The child itself is not touched, so its
    // move comes from the anchors alone.
    rig.world.Frame(0.02f);
    ExpectRect(rt.screenRect(), c.at800x480);
    EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);  // kept across the resize
}

// RightHalfStretched on 1280x720: the anchors span x 640 to 1280 and y 0 to 720, the delta of -20
// shrinks that to 620x700, and the centred pivot splits the loss, giving a minimum of (650, 10).
// TopRightPivotCorner hangs from its own top-right corner: 1280 - 10 - 100 = 1170 and 720 - 10 -
// 50 = 660. The row names become test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(All, Layout,
                         ::testing::Values(LayoutCase{"CentredDefault",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {100.f, 100.f},
                                                      {0.f, 0.f},
                                                      {{590.f, 310.f}, {100.f, 100.f}},
                                                      {{350.f, 190.f}, {100.f, 100.f}}},
                                           LayoutCase{"BottomLeftStick",
                                                      {0.f, 0.f},
                                                      {0.f, 0.f},
                                                      {0.f, 0.f},
                                                      {200.f, 150.f},
                                                      {20.f, 30.f},
                                                      {{20.f, 30.f}, {200.f, 150.f}},
                                                      {{20.f, 30.f}, {200.f, 150.f}}},
                                           LayoutCase{"TopRightPivotCorner",
                                                      {1.f, 1.f},
                                                      {1.f, 1.f},
                                                      {1.f, 1.f},
                                                      {100.f, 50.f},
                                                      {-10.f, -10.f},
                                                      {{1170.f, 660.f}, {100.f, 50.f}},
                                                      {{690.f, 420.f}, {100.f, 50.f}}},
                                           LayoutCase{"RightHalfStretched",
                                                      {.5f, 0.f},
                                                      {1.f, 1.f},
                                                      {.5f, .5f},
                                                      {-20.f, -20.f},
                                                      {0.f, 0.f},
                                                      {{650.f, 10.f}, {620.f, 700.f}},
                                                      {{410.f, 10.f}, {380.f, 460.f}}},
                                           LayoutCase{"BottomBarOffsetPivot",
                                                      {0.f, 0.f},
                                                      {1.f, 0.f},
                                                      {.5f, 0.f},
                                                      {0.f, 80.f},
                                                      {0.f, 5.f},
                                                      {{0.f, 5.f}, {1280.f, 80.f}},
                                                      {{0.f, 5.f}, {800.f, 80.f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasTest, AReferenceResolutionScalesTheCanvasWithTheScreen) {
    UiRig rig;
    GameObject& canvasObject = rig.MakeCanvas("Canvas");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    // A match of 0 follows the width alone: 1280 / 640 = 2.
    canvas.SetReferenceResolution({640.f, 360.f}, 0.f);
    GameObject& button = RectTransform::CreateChild(canvasObject, "Button");
    Rt(button).SetAnchors({1.f, 0.f}, {1.f, 0.f});
    Rt(button).SetSizeDelta({40.f, 20.f});
    Rt(button).SetAnchoredPosition({-30.f, 20.f});
    rig.world.Frame(0.02f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.f);
    // In canvas units the centre lies at (640 - 30, 20) = (610, 20), so the minimum is (590, 10);
    // doubled, that is (1180, 20) with a size of 80x40.
    ExpectRect(Rt(button).screenRect(), {{1280.f - 100.f, 20.f}, {80.f, 40.f}});
    // The position is the pivot in screen pixels, not the corner: (610, 20) times 2.
    EXPECT_EQ(Rt(button).position(), Vector3(1220.f, 40.f, 0.f));

    // Matching the height on a wider screen: the scale follows 1080 / 360.
    canvas.SetReferenceResolution({640.f, 360.f}, 1.f);
    rig.script.Resize({2400.f, 1080.f});
    rig.world.Frame(0.02f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 3.f);
    // The canvas is now 800x360 units, so the centre is at (770, 20) and the minimum at (750, 10),
    // tripled to (2250, 30). Following the width would have given a scale of 3.75.
    ExpectRect(Rt(button).screenRect(), {{2400.f - 150.f, 30.f}, {120.f, 60.f}});
}

// Expanding against 1280x720: the smaller ratio wins, so the canvas is never smaller than the
// reference on either side and a corner button keeps its reference size in canvas units.
struct ExpandCase {
    const char* name;
    Vector2 screen;
    float scale;
};

class ExpandingCanvas : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandingCanvas, TheCanvasCoversTheReferenceOnBothSides) {
    const ExpandCase& c = GetParam();
    UiRig rig;
    GameObject& canvasObject = rig.MakeCanvas("Canvas");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetReferenceResolution({1280.f, 720.f});
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    GameObject& button = RectTransform::CreateChild(canvasObject, "Button");
    Rt(button).SetAnchors({1.f, 1.f}, {1.f, 1.f});
    Rt(button).SetPivot({1.f, 1.f});
    Rt(button).SetSizeDelta({100.f, 50.f});
    Rt(button).SetAnchoredPosition({0.f, 0.f});
    rig.script.Resize(c.screen);
    rig.world.Frame(0.02f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
    // This rectangle is in canvas units, unlike screenRect(). The 800x600 screen at 0.625 is
    // 1280x960 units; the small allowance covers float rounding.
    Rect units = Rt(canvasObject).rect();
    EXPECT_GE(units.width(), 1280.f - 1e-2f);
    EXPECT_GE(units.height(), 720.f - 1e-2f);
    // Anchor, pivot and zero offset all meet at the top-right corner, so the button's size is
    // simply taken off the screen's: at 800x600 it is 62.5x31.25 pixels with its minimum at
    // (737.5, 568.75).
    ExpectRect(Rt(button).screenRect(), {{c.screen.x - 100.f * c.scale, c.screen.y - 50.f * c.scale},
                                         {100.f * c.scale, 50.f * c.scale}});
}

// The rows let either side decide: 2340x1080 offers about 1.83 and 1.5 and takes the height's
// ratio, while the portrait screen offers 0.84375 and 3.25 and takes the width's.
INSTANTIATE_TEST_SUITE_P(Screens, ExpandingCanvas,
                         ::testing::Values(ExpandCase{"Small4By3", {800.f, 600.f}, 0.625f},
                                           ExpandCase{"Reference", {1280.f, 720.f}, 1.f},
                                           ExpandCase{"Wide19By9", {2340.f, 1080.f}, 1.5f},
                                           ExpandCase{"Large16By9", {2560.f, 1440.f}, 2.f},
                                           ExpandCase{"Portrait", {1080.f, 2340.f}, 0.84375f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& panel = rig.MakeImage(canvas, "Panel", {100.f, 100.f}, {400.f, 300.f});
    GameObject& item = rig.MakeImage(canvas, "Item", {10.f, 10.f}, {50.f, 50.f});
    // Passing false keeps the anchored position, so the item moves with its new parent: 100 + 10 =
    // 110.
    item.transform().SetParent(&panel.transform(), false);
    EXPECT_EQ(Rt(item).anchoredPosition(), Vector2(10.f, 10.f));
    ExpectRect(Rt(item).screenRect(), {{110.f, 110.f}, {50.f, 50.f}});

    // Passing true keeps the place on screen instead, so the anchored position is worked out again
    // against the canvas and goes from 10 to 110.
    item.transform().SetParent(&canvas.transform(), true);
    ExpectRect(Rt(item).screenRect(), {{110.f, 110.f}, {50.f, 50.f}});
    EXPECT_EQ(Rt(item).anchoredPosition(), Vector2(110.f, 110.f));
}

TEST(RectTransformTest, AParentsNewSizeMovesChildrenAnchoredToIt) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& panel = rig.MakeImage(canvas, "Panel", {0.f, 0.f}, {200.f, 200.f});
    GameObject& corner = RectTransform::CreateChild(panel, "Corner");
    Rt(corner).SetAnchors({1.f, 1.f}, {1.f, 1.f});
    Rt(corner).SetSizeDelta({20.f, 20.f});
    // The default centred pivot sits on the panel's corner at (200, 200), so the minimum is 10
    // less each way. No frame runs in this test: the rectangle must be right as soon as it is read
    // after a setter.
    ExpectRect(Rt(corner).screenRect(), {{190.f, 190.f}, {20.f, 20.f}});
    Rt(panel).SetSizeDelta({300.f, 100.f});
    ExpectRect(Rt(corner).screenRect(), {{290.f, 90.f}, {20.f, 20.f}});
}

TEST(RectTransformTest, ARotatedRectangleIsHitInItsOwnFrame) {
    UiRig rig;
    GameObject& canvas = rig.MakeCanvas("Canvas");
    GameObject& bar = RectTransform::CreateChild(canvas, "Bar");
    Rt(bar).SetSizeDelta({200.f, 20.f});  // centred on (640, 360)
    // The bar covers x 540 to 740 and y 350 to 370, so a point 80 to the right is inside and one
    // 80 above is outside.
    EXPECT_TRUE(Rt(bar).ContainsScreenPoint({720.f, 360.f}));
    EXPECT_FALSE(Rt(bar).ContainsScreenPoint({640.f, 440.f}));
    // A quarter turn about the centre makes the bar cover x 630 to 650 and y 260 to 460, which
    // swaps both answers.
    bar.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    EXPECT_FALSE(Rt(bar).ContainsScreenPoint({720.f, 360.f}));
    EXPECT_TRUE(Rt(bar).ContainsScreenPoint({640.f, 440.f}));
}

}  // namespace
