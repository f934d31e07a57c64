/*
 * Counts drawn frames without showing them, and renders each capture with a fresh
 * SoftwareRasterizer.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/SoftwareRasterizer.h"

namespace engine {

void NullBackend::Draw(const RenderFrame& frame) {
    ++framesDrawn_;
    last_ = frame;
}

Image NullBackend::Capture(const RenderFrame& frame) {
    return SoftwareRasterizer().Render(frame);
}

}  // namespace engine
