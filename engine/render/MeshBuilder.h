#pragma once
#include <functional>
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

/// Makes the built-in shapes of Mesh::Primitive, and helps procedural meshes add faces with the
/// right winding.
class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    /// Adds a triangle facing `outward` (its winding is fixed up to match).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& na,
                     const Vector3& nb, const Vector3& nc, const Vector3& outward);
    /// A flat quad of corners a, b, c, d in order around its edge, with one normal.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Vector3& normal);
    /// A grid over `surface`(u, v), u and v in 0..1, giving position and outward normal.
    void AddSurface(int uSegments, int vSegments,
                    const std::function<void(float u, float v, Vector3& position, Vector3& normal)>& surface);

    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Cylinder();
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();

  private:
    std::uint32_t AddVertex(const Vector3& p, const Vector3& n);
    Mesh& mesh_;
};

}  // namespace engine
