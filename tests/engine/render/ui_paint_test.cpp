/*
 * Interface objects are laid out on canvases and checked at two stages. UiPainter::Paint() turns
 * the world into a flat list of rectangles and texts in drawing order, which the first two tests
 * read without any window. The last test goes on to real drawing through OpenGL and ImGui and
 * reads pixels from a capture, so it needs a display and is skipped without one.
 */
#include <memory>

#include "RenderScene.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/UiPainter.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace render_test {
namespace {

class UiPaints : public RenderScene {
  protected:
    GameObject& MakeCanvas(const std::string& name, int order = 0) {
        GameObject& go = RectTransform::CreateObject(world, name);
        go.AddComponent<Canvas>().SetSortingOrder(order);
        return go;
    }
    /// An interface child covering [min, min + size] pixels of the canvas.
    template <class T>
    T& Child(GameObject& parent, const std::string& name, Vector2 min, Vector2 size) {
        GameObject& go = RectTransform::CreateChild(parent, name);
        auto& rt = static_cast<RectTransform&>(go.transform());
        // Both anchors sit in the canvas's lower left corner. With the anchors together the size
        // delta is the full size, and with the pivot at zero the anchored position is the lower
        // left corner of the child.
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.f, 0.f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(min);
        return go.AddComponent<T>();
    }
};

TEST_F(UiPaints, CanvasesBackToFrontInHierarchyOrder) {
    // The front canvas is created first on purpose, so creation order would give the wrong result.
    // Within a canvas the earlier child is painted first: B1, B2, then F from the canvas with
    // order 5.
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0);
    Child<Image>(front, "F", {0.f, 0.f}, {10.f, 10.f}).color = {1.f, 0.f, 0.f, 1.f};
    Image& b1 = Child<Image>(back, "B1", {10.f, 20.f}, {30.f, 40.f});
    Text& b2 = Child<Text>(back, "B2", {0.f, 0.f}, {100.f, 20.f});
    b2.text = "开始";
    b2.fontSize = 20;
    const auto paints = UiPainter::Paint(world);
    ASSERT_EQ(3u, paints.size());
    EXPECT_EQ(UiPaint::Kind::Rect, paints[0].kind);
    EXPECT_EQ(Vector2(10.f, 20.f), paints[0].rect.min);
    EXPECT_EQ(Vector2(30.f, 40.f), paints[0].rect.size);
    EXPECT_EQ(UiPaint::Kind::Text, paints[1].kind);
    EXPECT_EQ("开始", paints[1].text);
    EXPECT_FLOAT_EQ(20.f, paints[1].pixelSize);
    EXPECT_EQ((Color{1.f, 0.f, 0.f, 1.f}), paints[2].color) << "the higher sorting order last";
    (void)b1;
}

TEST_F(UiPaints, HiddenFadedAndPartlyFilled) {
    GameObject& canvas = MakeCanvas("Hud");
    Image& hidden = Child<Image>(canvas, "Hidden", {0.f, 0.f}, {10.f, 10.f});
    // Three children must leave no paint: one inactive, one disabled and one filled to 0. Only the
    // bar remains.
    hidden.gameObject().SetActive(false);
    Image& off = Child<Image>(canvas, "Off", {0.f, 0.f}, {10.f, 10.f});
    off.SetEnabled(false);
    Image& bar = Child<Image>(canvas, "Bar", {0.f, 0.f}, {200.f, 10.f});
    bar.SetFillAmount(0.25f);
    bar.color.a = 0.8f;
    // The group's alpha multiplies that of its children: 0.8 * 0.5 = 0.4. The bar's width is cut
    // to its fill, 200 * 0.25 = 50.
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& empty = Child<Image>(canvas, "Empty", {0.f, 0.f}, {10.f, 10.f});
    empty.SetFillAmount(0.f);
    const auto paints = UiPainter::Paint(world);
    ASSERT_EQ(1u, paints.size());
    EXPECT_FLOAT_EQ(50.f, paints[0].rect.size.x);
    EXPECT_FLOAT_EQ(0.4f, paints[0].color.a);
}

TEST_F(UiPaints, ImGuiDrawsTheInterfaceWithGlyphsFromItsTexts) {
    std::unique_ptr<SdlWindow> window = OpenTestWindow();
    if (!window) GTEST_SKIP() << "no display";
    auto backend = std::make_unique<GlBackend>(*window);
    auto gui = std::make_unique<ImGuiRenderer>(*window);
    // Ownership moves to the back end and from there to the system, so this reference is valid
    // until the back end is replaced.
    ImGuiRenderer& imgui = *gui;
    backend->SetGui(std::move(gui));
    system().SetBackend(std::move(backend));
    MakeCamera();

    const unsigned kJie = 0x8857;  // 街, drawn below; not in ImGui's default ranges
    EXPECT_FALSE(imgui.HasGlyph(kJie));
    Text& label = Child<Text>(MakeCanvas("Hud"), "Label", {0.f, 0.f}, {100.f, 30.f});
    label.text = "街 Streetfall";
    // Two steps are needed: the first meets the unknown character, and the atlas can be rebuilt
    // only between frames.
    world.Step();  // draws the text and asks for its characters
    world.Step();  // rebuilds the atlas before this frame
    EXPECT_TRUE(imgui.HasGlyph(kJie));
    EXPECT_TRUE(imgui.HasGlyph('S'));

    // Screenshots carry the interface, at their own scale.
    Camera::main()->clearFlags = CameraClearFlags::SolidColor;
    Camera::main()->backgroundColor = {0.f, 0.f, 0.f, 1.f};
    // Made after the label under the same parent, so it is painted over the text and the sampled
    // pixel is plain blue.
    Image& panel = Child<Image>(label.transform().parent()->gameObject(), "Panel", {0.f, 0.f}, {40.f, 30.f});
    panel.color = {0.f, 0.f, 1.f, 1.f};
    world.Step();
    for (int factor : {1, 2}) {
        PixelImage shot = system().backend().Capture(system().BuildFrame(factor));
        ASSERT_EQ(160 * factor, shot.width);
        // Image rows start at the top while the interface starts at the bottom, hence the
        // subtraction. The sample is 5 units inside the panel at either factor.
        ExpectColor({0.f, 0.f, 1.f, 1.f}, shot.At(5 * factor, shot.height - 5 * factor),
                    "the panel, bottom-left");
        // At x = 150 of 160 the sample is clear of the label, which ends at 100.
        ExpectColor({0.f, 0.f, 0.f, 1.f}, shot.At(150 * factor, 5 * factor), "the clear colour, top-right");
    }
    // The window is a local variable and would be gone before the fixture's system, so the back
    // end that uses it is replaced first.
    system().SetBackend(std::make_unique<NullBackend>());
}

}  // namespace
}  // namespace render_test
