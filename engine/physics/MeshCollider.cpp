/*
 * Turns a shared triangle list into a Bullet collision shape and answers nearest-point queries
 * against the same triangles. The Bullet shape reads the vertex and index vectors in place, so
 * they must stay alive and unchanged while it exists. Nearest-point queries don't use Bullet: they
 * walk the triangle list directly.
 */
#include "engine/physics/MeshCollider.h"

#include <limits>

#include "engine/physics/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Bullet's mesh shape only points at its triangles, so the arrays live in a base that is built
// before the shape and dies after it.
struct MeshArrays {
    explicit MeshArrays(std::shared_ptr<const TriangleMesh> m) : mesh(std::move(m)) {
        btIndexedMesh part;
        // Integer division drops an incomplete last triangle: 7 indices give 2 triangles.
        part.m_numTriangles = int(mesh->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        arrays.addIndexedMesh(part, PHY_INTEGER);
    }
    std::shared_ptr<const TriangleMesh> mesh;
    btTriangleIndexVertexArray arrays;
};

// The shape's constructor builds its bounding tree from `arrays`, so the order of the two bases
// matters.
struct MeshShape : private MeshArrays, public btBvhTriangleMeshShape {
    explicit MeshShape(std::shared_ptr<const TriangleMesh> m)
        : MeshArrays(std::move(m)), btBvhTriangleMeshShape(&arrays, true) {}
};

// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Tries the corners and edges first and returns at the first region that holds p; what remains
    // projects inside the triangle.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    Vector3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so
    // the answer lies 4/16 along ab, at (1,0,0).
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The scaled vb and vc are the weights of b and c; a takes the rest.
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    // Without a triangle there is no surface, so the query point comes back as it is.
    if (!mesh_ || mesh_->indices.size() < 3) return position;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector3 offset = center() * scale;
    // Work in the object's unrotated frame, so only the query point is transformed.
    Quaternion rotation = t.rotation();
    // Scale is left out here and applied to the vertices instead, so distances stay true under
    // uneven scaling.
    Vector3 local = glm::inverse(rotation) * (position - t.position());
    Vector3 best = local;
    float bestDist = std::numeric_limits<float>::infinity();
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->indices;
    // Visits every complete triangle, so the cost grows with the size of the mesh.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 q = ClosestOnTriangle(local, v[std::size_t(idx[i])] * scale + offset,
                                      v[std::size_t(idx[i + 1])] * scale + offset,
                                      v[std::size_t(idx[i + 2])] * scale + offset);
        float d = glm::dot(q - local, q - local);
        if (d < bestDist) {
            bestDist = d;
            best = q;
        }
    }
    return t.position() + rotation * best;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (!mesh_ || mesh_->indices.size() < 3) return std::make_unique<btEmptyShape>();
    auto shape = std::make_unique<MeshShape>(mesh_);
    // The scale goes into this shape's own array view, so colliders sharing the mesh can differ in
    // scale.
    shape->setLocalScaling(bullet::ToBt(scale));
    return shape;
}

}  // namespace engine
