#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class World;

/// The triangles a nav mesh is baked from, in world space, each with its Recast area (walkable
/// or blocking only), and their bounds.
struct NavMeshGeometry {
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<int> triangles;           // three vertex indices per triangle
    std::vector<unsigned char> walkable;  // per triangle: 1 may be walked on, 0 only blocks
    Vector3 boundsMin{0.f};
    Vector3 boundsMax{0.f};

    int triangleCount() const { return int(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }

    /// The static colliders of the world's objects (active ones unless the settings say otherwise) on
    /// `settings.layerMask`: boxes, mesh colliders, spheres and capsules by their boxes, and planes as a
    /// square of `settings.planeHalfExtent` around their origin, grown to cover the rest. Triggers, disabled
    /// colliders and colliders under a Rigidbody are left out.
    static NavMeshGeometry FromStaticColliders(const World& world, const NavMeshBuildSettings& settings);

    /// Adds a box from its eight corners (in the order of the bits x, y, z of the index).
    void AddBox(const Vector3 (&corners)[8], bool walkableTop);
    /// Adds one triangle.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkableTop);

  private:
    int AddVertex(const Vector3& v);
};

}  // namespace engine
