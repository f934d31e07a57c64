#pragma once
#include <array>

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Plane.h"

namespace engine {

class Camera;

/// The six planes of a view frustum, normals pointing inwards: left, right, bottom, top, near,
/// far.
using FrustumPlanes = std::array<Plane, 6>;

/// Frustum planes and the box test that culls against them.
class GeometryUtility {
  public:
    /// The planes of `camera`'s view (its far clip plane included).
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    /// The planes of a world-to-clip matrix (projection times view, clip depth -1..1).
    static FrustumPlanes CalculateFrustumPlanes(const glm::mat4& worldToClip);
    /// The box is at least partly on the inner side of every plane. Conservative, as usual for
    /// culling: a box near a frustum corner may pass while lying just outside.
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

}  // namespace engine
