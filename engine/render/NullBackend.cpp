#include "engine/render/NullBackend.h"

#include "engine/render/SoftwareRasterizer.h"

namespace engine {

void NullBackend::Draw(const RenderFrame&) {
    ++framesDrawn_;
}

PixelImage NullBackend::Capture(const RenderFrame& frame) {
    return SoftwareRasterizer().Render(frame);
}

}  // namespace engine
