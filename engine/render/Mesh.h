#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

/// The built-in shapes, centred on the origin: a 1-unit cube, a sphere of diameter 1, a capsule
/// and a cylinder of radius 0.5 and height 2 along y, a 10 x 10 plane facing up, a 1 x 1 quad
/// facing -z.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// Triangles in local space: positions, one normal per vertex, three indices a triangle
/// (clockwise seen from the front, the y-up, z-forward convention). Procedural meshes fill the
/// arrays and call RecalculateBounds (and RecalculateNormals when they have none).
class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> triangles;

    /// Local-space box around the vertices; kept by RecalculateBounds.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    /// Flat-ish normals: the area-weighted mean of the faces around each vertex.
    void RecalculateNormals();
    /// Bumped by every Recalculate call, so back ends know to upload again.
    std::uint64_t version() const { return version_; }

    /// The shared mesh of a built-in shape (made once).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

  private:
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
