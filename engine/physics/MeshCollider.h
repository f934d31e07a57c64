#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// Triangles for a MeshCollider: vertex positions in the object's local space (metres) and
/// three vertex indices per triangle. Shared, so many colliders can use one mesh.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// A static triangle mesh (terrain, buildings). Meant for static and kinematic objects; on a
/// moving body it adds no mass.
class MeshCollider : public Collider {
  public:
    /// The mesh; null (the default) means no triangles and no collisions.
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    /// The nearest point on the surface (a mesh has no inside).
    Vector3 ClosestPoint(const Vector3& position) const override;
    float Volume() const override { return 0.f; }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
