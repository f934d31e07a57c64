#pragma once
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// Draws a RenderFrame on the CPU: clears, per-vertex lit triangles with depth test, fog,
/// blending of see-through surfaces and the overlay; no text. Slow but exact enough for headless
/// screenshots and tests.
class SoftwareRasterizer {
  public:
    Image Render(const RenderFrame& frame);

  private:
    struct Vertex {
        Vector4 clip{0.f};
        /// Lit, before fog.
        Color color;
        Vector3 world{0.f};
    };
    void Clear(const RenderFrame& frame, const CameraPass& pass);
    void DrawMesh(const RenderFrame& frame, const CameraPass& pass, const MeshDraw& draw, bool blend);
    void DrawOverlay(const CameraPass& pass);
    Color Shade(const RenderFrame& frame, const MeshDraw& draw, const Vector3& normal) const;
    /// Clips against the near plane, then fills.
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, bool blend);
    void Fill(const Vertex& a, const Vertex& b, const Vertex& c, bool blend);

    const RenderSettings* settings_ = nullptr;
    Vector3 eye_{0.f};
    Image image_;
    std::vector<float> depth_;
};

}  // namespace engine
