#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

/// The back end of headless runs and tests: frames go nowhere (Draw only counts them), captures
/// are drawn by the SoftwareRasterizer.
class NullBackend : public RenderBackend {
  public:
    /// A screen of `size` pixels; default 1280 x 720.
    explicit NullBackend(Vector2 size = {1280.f, 720.f}) : size_(size) {}

    Vector2 size() const override { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    /// Nothing is shown: the frame phase builds no frame for it.
    bool showsFrames() const override { return false; }
    void Draw(const RenderFrame& frame) override;
    PixelImage Capture(const RenderFrame& frame) override;
    const char* name() const override { return "null"; }
    /// Frames passed to Draw so far.
    long framesDrawn() const { return framesDrawn_; }

  private:
    Vector2 size_;
    long framesDrawn_ = 0;
};

}  // namespace engine
