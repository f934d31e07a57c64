#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// Whether a path reaches its target.
enum class NavMeshPathStatus {
    /// The path ends at the target.
    PathComplete,
    /// The target cannot be reached; the path ends at the reachable point nearest to it.
    PathPartial,
    /// No path: no mesh, a bad point, or an end that is on no mesh.
    PathInvalid,
};

/// A path over the nav mesh: its corners from the start to the end (the start first).
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    /// The mesh polygons it crosses and the NavMesh::version() they belong to: an agent given the
    /// path follows them while the mesh is unchanged, and plans again to the last corner otherwise.
    std::vector<std::uint32_t> polygons;
    std::uint64_t meshVersion = 0;

    /// Length along the corners, metres.
    float Length() const;
    void Clear() {
        corners.clear();
        polygons.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

/// The answer of a nav mesh query. With `hit` false the other fields mean nothing.
struct NavMeshHit {
    /// The point on the mesh.
    Vector3 position{0.f};
    /// Distance from the query point to `position`, metres.
    float distance = 0.f;
    bool hit = false;
};

}  // namespace engine
