#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class SdlWindow;
class GuiRenderer;

/// The OpenGL 3.3 back end, drawing into an SdlWindow: lit meshes (one directional light plus
/// ambient) with colour, alpha and emission, linear distance fog per pixel, the unlit blended
/// overlay (lines, particles), depth-tested to the far plane; the interface through a
/// GuiRenderer when one is attached. Captures draw into an offscreen target, with the last
/// finished frame's interface on top.
class GlBackend : public RenderBackend {
  public:
    /// Draws into `window` (kept by reference; must outlive the back end).
    explicit GlBackend(SdlWindow& window);
    ~GlBackend() override;

    Vector2 size() const override;
    void Draw(const RenderFrame& frame) override;
    void BeginGui(World& world) override;
    void Present(World& world) override;
    PixelImage Capture(const RenderFrame& frame) override;
    const char* name() const override { return "gl"; }

    /// Draws `frame` into the offscreen target and waits for the GPU (benchmarks).
    void DrawOffscreen(const RenderFrame& frame);
    /// Takes over drawing of the interface (null: none).
    void SetGui(std::unique_ptr<GuiRenderer> gui);
    GuiRenderer* gui() const { return gui_.get(); }
    SdlWindow& window() const { return window_; }

  private:
    void DrawFrame(const RenderFrame& frame, int width, int height);
    void DrawPass(const RenderFrame& frame, const CameraPass& pass);
    void Clear(const RenderFrame& frame, const CameraPass& pass);
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    void DrawOverlay(const std::vector<ColorVertex>& vertices);

    SdlWindow& window_;
    GlProgram program_;
    GlMeshCache meshes_;
    GlFramebuffer offscreen_;
    std::unique_ptr<GuiRenderer> gui_;
    std::vector<TextDraw> texts_;  // of the last frame drawn to the window
    unsigned overlayVao_ = 0, overlayVbo_ = 0;
    long frame_ = 0;
    int requestedVSync_ = -1;
};

}  // namespace engine
