#pragma once
#include "engine/render/PixelImage.h"

namespace engine {

/// An offscreen colour (RGBA8) and depth target for screenshots and benchmarks.
class GlFramebuffer {
  public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    /// Binds it for drawing at `width` x `height` pixels, (re)making the buffers when the size
    /// changed. Throws std::runtime_error when the driver refuses the target.
    void Bind(int width, int height);
    /// Reads the colour buffer back, rows from the top.
    PixelImage Read() const;

  private:
    void Release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
