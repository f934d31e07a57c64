#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A polyline drawn as a strip that faces the camera, unlit, with its colour blended over the
/// scene. The line's colours are multiplied by the material's colour when there is a material.
/// The material's float "_Progress" (0..1, default 1) draws only that share of the line's
/// length, measured from its first point.
class LineRenderer : public Renderer {
  public:
    static constexpr const char* kProgressName = "_Progress";

    /// World space unless useWorldSpace is off (then relative to the transform).
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    /// Joins the last point to the first.
    bool loop = false;
    /// World units at the first and the last point; default 0.1.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;

    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    int positionCount() const { return int(positions.size()); }
    /// Sets both ends' width.
    void SetWidth(float width) { startWidth = endWidth = width; }
    /// Sets both ends' colour.
    void SetColor(Color c) { startColor = endColor = c; }

    /// The first `progress` (0..1) of the polyline's length, cut inside the segment it ends in.
    static std::vector<Vector3> Revealed(std::vector<Vector3> points, float progress);

    Bounds bounds() const override;
    void Collect(CameraPass& pass) const override;

  private:
    std::vector<Vector3> WorldPoints() const;
};

}  // namespace engine
