#pragma once
#include "engine/base/Math.h"

namespace engine {

/// The points p with dot(normal, p) + distance == 0; the normal side is positive.
struct Plane {
    /// Unit length.
    Vector3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;

    /// Signed distance of `point`, positive on the normal's side.
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
};

}  // namespace engine
