#pragma once
#include "engine/base/Math.h"

namespace engine {

/// An axis-aligned box, world units.
struct Bounds {
    Vector3 center{0.f};
    /// Half the size along each axis; never negative.
    Vector3 extents{0.f};

    Bounds() = default;
    /// From a centre and the full size.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi);
    /// Grows the box to hold `point`.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// Edges included.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// The box around this box carried by `matrix` (a rotated box grows).
    Bounds Transformed(const glm::mat4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
