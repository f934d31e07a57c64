/*
 * Draws small scenes with the real OpenGL back end and compares single pixels of the captured
 * image with colours worked out by hand. The fixture opens a window, puts a GL back end in the
 * render system in place of the null one, and sets a black background with full white ambient
 * light, so that a material's own colour reaches the image. Without a window the tests are
 * skipped.
 */
#include <memory>

#include "RenderScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "support/TempDir.h"

namespace render_test {
namespace {

// Runs only where a display is there (CI runs the tests under a virtual X server).
class GlScene : public RenderScene {
  protected:
    void SetUp() override {
        window = OpenTestWindow();
        // Skipping leaves SetUp here, with no GL back end and no camera. TearDown still runs,
        // which is why it checks the window too.
        if (!window) GTEST_SKIP() << "no display";
        auto backend = std::make_unique<GlBackend>(*window);
        // Kept without ownership: the render system owns the back end, so the pointer is good only
        // until TearDown replaces it.
        gl = backend.get();
        system().SetBackend(std::move(backend));
        Camera& cam = MakeCamera();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = {0.f, 0.f, 0.f, 1.f};
        system().settings().ambientLight = {1.f, 1.f, 1.f, 1.f};
        system().quality().SetPresets({{"Test", 0}});
    }
    void TearDown() override {
        // The GL objects go before the window's context does.
        if (window) system().SetBackend(std::make_unique<NullBackend>());
    }
    // Builds a new frame on every call, so changes made to the scene or settings between two
    // captures show in the second.
    PixelImage Capture() { return system().backend().Capture(system().BuildFrame()); }

    // Destroyed before the base class's world, so a GL back end still held by the world would
    // outlive its context.
    std::unique_ptr<SdlWindow> window;
    GlBackend* gl = nullptr;
};

TEST_F(GlScene, DrawsAColouredBoxAndReadsItBack) {
    MeshRenderer& box = Box({0.f, 0.f, 5.f});
    box.material().color = {1.f, 0.5f, 0.f, 1.f};
    PixelImage image = Capture();
    ASSERT_EQ(160, image.width);
    ASSERT_EQ(120, image.height);
    ExpectColor({1.f, 0.5f, 0.f, 1.f}, image.At(80, 60), "the box");
    ExpectColor({0.f, 0.f, 0.f, 1.f}, image.At(2, 2), "the clear colour");
    // Screen points of the box's edges agree with the camera's maths.
    Camera& cam = *Camera::main();
    cam.SetTargetSize({160.f, 120.f});
    // The right edge of the front face projects to 80 + 60 / tan(30 degrees) * 0.5 / 4.5, about
    // 91.5. The pixels two to either side are sampled to keep clear of the edge itself.
    Vector3 edge = cam.WorldToScreenPoint({0.5f, 0.f, 4.5f});
    ExpectColor({1.f, 0.5f, 0.f, 1.f}, image.At(int(edge.x) - 2, 60), "just inside the right edge");
    ExpectColor({0.f, 0.f, 0.f, 1.f}, image.At(int(edge.x) + 2, 60), "just outside");
}

TEST_F(GlScene, AlphaFogAndFarPlane) {
    Box({0.f, 0.f, 10.f}, Vector3(40.f, 40.f, 1.f)).material().color = {0.f, 0.f, 1.f, 1.f};
    MeshRenderer& glass = Box({0.f, 0.f, 5.f});
    glass.material().color = {1.f, 0.f, 0.f, 0.5f};
    ExpectColor({0.5f, 0.f, 0.5f, 1.f}, Capture().At(80, 60), "half red over blue");

    // With the glass gone the wall alone is at the centre, so the fog mixes only blue and green.
    glass.SetEnabled(false);
    RenderSettings& s = system().settings();
    s.fog = true;
    s.fogColor = {0.f, 1.f, 0.f, 1.f};
    s.fogStartDistance = 0.f;
    s.fogEndDistance = 19.f;  // the wall's front at 9.5: half way
    ExpectColor({0.f, 0.5f, 0.5f, 1.f}, Capture().At(80, 60), "half fogged");
    s.fog = false;

    // The wall begins at 9.5, so a far plane at 9 cuts it away whole and the black background
    // shows.
    Camera::main()->farClipPlane = 9.f;
    ExpectColor({0.f, 0.f, 0.f, 1.f}, Capture().At(80, 60), "beyond the far plane");
}

TEST_F(GlScene, LinesAreDrawnUnlit) {
    // With black ambient light and no light in the scene, a lit line would come out black.
    system().settings().ambientLight = {0.f, 0.f, 0.f, 1.f};
    GameObject& go = world.CreateObject("Line");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{-2.f, 0.f, 5.f}, {2.f, 0.f, 5.f}});
    line.SetWidth(0.5f);
    line.SetColor({0.f, 1.f, 0.f, 1.f});
    ExpectColor({0.f, 1.f, 0.f, 1.f}, Capture().At(80, 60), "the line");
}

TEST_F(GlScene, ScreenshotAtTwiceTheWindow) {
    Box({0.f, 0.f, 5.f});
    testing_support::TempDir dir;
    ASSERT_TRUE(system().Screenshot(dir.File("gl.png"), 2));
    // A scale of 2 doubles both sides of the 160 x 120 window image.
    PixelImage image = system().backend().Capture(system().BuildFrame(2));
    EXPECT_EQ(320, image.width);
    EXPECT_EQ(240, image.height);
}

TEST_F(GlScene, FramesRunThroughTheWorld) {
    Box({0.f, 0.f, 5.f});
    world.Step(3);
    EXPECT_EQ(Vector2(160.f, 120.f), system().screenSize());
}

}  // namespace
}  // namespace render_test
