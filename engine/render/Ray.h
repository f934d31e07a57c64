#pragma once
#include "engine/base/Math.h"

namespace engine {

/// A half-line: an origin and a unit direction, world space.
struct Ray {
    Vector3 origin{0.f};
    /// Unit length.
    Vector3 direction{0.f, 0.f, 1.f};

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
