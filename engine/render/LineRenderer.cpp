/*
 * Turns a list of points into camera-facing coloured quads. Collect and bounds both start from
 * WorldPoints, which applies the transform and the closing point. Collect then cuts the line with
 * Revealed before emitting triangles, while bounds covers the uncut line.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points = positions;
    if (!useWorldSpace)
        for (Vector3& p : points) p = transform().TransformPoint(p);
    // Closing takes at least three points; with two, the extra segment would only retrace the
    // first.
    if (loop && points.size() > 2) points.push_back(points.front());
    return points;
}

std::vector<Vector3> LineRenderer::Revealed(std::vector<Vector3> points, float progress) {
    // The negated test is also true for NaN, which therefore returns the whole line.
    if (!(progress < 1.f) || points.size() < 2) return points;
    if (!(progress > 0.f)) return {};
    float total = 0.f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) total += glm::length(points[i + 1] - points[i]);
    float left = total * progress;
    // Points at x = 0, 4 and 10 with progress 0.7 give left = 7; the first segment leaves 3, and 3
    // < 6 moves the last point to x = 7.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        float segment = glm::length(points[i + 1] - points[i]);
        if (left < segment) {
            points[i + 1] = points[i] + (points[i + 1] - points[i]) * (left / segment);
            points.resize(i + 2);
            break;
        }
        left -= segment;
    }
    return points;
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector3> points = WorldPoints();
    if (points.empty()) return Bounds(transform().position(), Vec3::Zero);
    Bounds b(points[0], Vec3::Zero);
    for (const Vector3& p : points) b.Encapsulate(p);
    // Half the wider end is added on every axis, because the strip can widen in any direction as
    // the camera moves.
    b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void LineRenderer::Collect(CameraPass& pass) const {
    std::vector<Vector3> points = WorldPoints();
    if (const Material* m = sharedMaterial().get())
        points = Revealed(std::move(points), m->GetFloat(kProgressName, 1.f));
    if (points.size() < 2) return;
    const Color tint = materialColor();
    // At least 1 here, so the divisions below are defined. t counts points, not length, and runs
    // over the points left after the cut, so the tip of a partly revealed line has the end colour
    // and width.
    const float last = float(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        float t0 = float(i) / last, t1 = float(i + 1) / last;
        Vector3 a = points[i], b = points[i + 1];
        // Widen across the segment, in the plane facing the camera.
        Vector3 side = glm::cross(b - a, pass.position - (a + b) * 0.5f);
        float len = glm::length(side);
        // A segment of no length, or one in line with the camera, has a zero cross product; the
        // camera's right replaces it to avoid dividing by zero.
        side = len > 0.f ? side / len : pass.right;
        Vector3 wa = side * (startWidth + (endWidth - startWidth) * t0) * 0.5f;
        Vector3 wb = side * (startWidth + (endWidth - startWidth) * t1) * 0.5f;
        Color ca = Multiply(Lerp(startColor, endColor, t0), tint),
              cb = Multiply(Lerp(startColor, endColor, t1), tint);
        pass.overlay.insert(
            pass.overlay.end(),
            {{a - wa, ca}, {a + wa, ca}, {b + wb, cb}, {a - wa, ca}, {b + wb, cb}, {b - wb, cb}});
    }
}

}  // namespace engine
