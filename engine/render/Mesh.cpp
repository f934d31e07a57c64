/*
 * Derives a mesh's bounds and normals from its arrays and hands out the built-in shapes. Both
 * Recalculate methods bump version_; editing the arrays alone does not.
 */
#include "engine/render/Mesh.h"

#include <array>

#include "engine/render/MeshBuilder.h"

namespace engine {

void Mesh::RecalculateBounds() {
    ++version_;
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box unless the mesh
    // reaches it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    ++version_;
    normals.assign(vertices.size(), Vector3(0.f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 &a = vertices[triangles[i]], &b = vertices[triangles[i + 1]],
                      &c = vertices[triangles[i + 2]];
        // Our front faces wind clockwise in a left-handed frame, so cross(b-a, c-a) points out.
        Vector3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so adding it unnormalised
        // weights larger faces more.
        for (int k = 0; k < 3; ++k) normals[triangles[i + k]] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, gets up instead of a division by
        // zero.
        n = len > 0.f ? n / len : Vec3::Up;
    }
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // The order must match PrimitiveType, whose value is the index.
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
        MeshBuilder::Cube(),     MeshBuilder::Sphere(), MeshBuilder::Capsule(),
        MeshBuilder::Cylinder(), MeshBuilder::Plane(),  MeshBuilder::Quad()};
    return meshes[std::size_t(type)];
}

}  // namespace engine
