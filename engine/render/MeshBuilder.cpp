/*
 * Builds the built-in shapes from triangles whose winding follows an outward direction rather than
 * the order of their corners. Faces from AddSurface, AddQuad or a direct call pass through
 * AddTriangle, which appends vertices with AddVertex. Finish computes the bounds, so it has to
 * come after the last face. Triangles share no vertices, and each vertex carries the normal it was
 * given, so RecalculateNormals is not needed.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;
// Segments in a full turn. Keep it a multiple of 4: Capsule takes kAround / 4 rows as exactly a
// quarter turn.
constexpr int kAround = 24;

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->RecalculateBounds();
    return mesh;
}

// The unit vector at fraction u of a turn in the xz plane: u = 0 gives +z, u = 0.25 gives +x.
Vector3 Ring(float u) {
    return {std::sin(u * kTwoPi), 0.f, std::cos(u * kTwoPi)};
}
}  // namespace

std::uint32_t MeshBuilder::AddVertex(const Vector3& p, const Vector3& n) {
    mesh_.vertices.push_back(p);
    mesh_.normals.push_back(n);
    return std::uint32_t(mesh_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& na,
                              const Vector3& nb, const Vector3& nc, const Vector3& outward) {
    // Front faces have cross(b-a, c-a) along the outward normal; degenerate ones are dropped.
    float facing = glm::dot(glm::cross(b - a, c - a), outward);
    // Tested before AddVertex, so a dropped triangle leaves no unused vertices behind. Only an
    // exact zero is dropped; a thin sliver stays.
    if (facing == 0.f) return;
    std::uint32_t ia = AddVertex(a, na), ib = AddVertex(b, nb), ic = AddVertex(c, nc);
    // Swapping the last two indices reverses the winding, while each vertex keeps its own normal.
    if (facing > 0.f)
        mesh_.triangles.insert(mesh_.triangles.end(), {ia, ib, ic});
    else
        mesh_.triangles.insert(mesh_.triangles.end(), {ia, ic, ib});
}

// Splits the quad along its a-c diagonal into six separate vertices. The corners may run either
// way around the edge, since n decides the winding.
void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Vector3& n) {
    AddTriangle(a, b, c, n, n, n, n);
    AddTriangle(a, c, d, n, n, n, n);
}

void MeshBuilder::AddSurface(int uSegments, int vSegments,
                             const std::function<void(float, float, Vector3&, Vector3&)>& surface) {
    // Both parameters come from whole grid indices, so neighbouring cells evaluate a shared corner
    // at the same u and v and leave no gap.
    auto at = [&](int i, int j, Vector3& p, Vector3& n) {
        surface(float(i) / float(uSegments), float(j) / float(vSegments), p, n);
    };
    for (int i = 0; i < uSegments; ++i) {
        for (int j = 0; j < vSegments; ++j) {
            Vector3 p[4], n[4];
            at(i, j, p[0], n[0]);
            at(i + 1, j, p[1], n[1]);
            at(i + 1, j + 1, p[2], n[2]);
            at(i, j + 1, p[3], n[3]);
            // Only the sign of a dot product with this sum is used, so it needs no normalising.
            Vector3 out = n[0] + n[1] + n[2] + n[3];
            AddTriangle(p[0], p[1], p[2], n[0], n[1], n[2], out);
            AddTriangle(p[0], p[2], p[3], n[0], n[2], n[3], out);
        }
    }
}

std::shared_ptr<Mesh> MeshBuilder::Cube() {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    const Vector3 axes[3] = {Vec3::Right, Vec3::Up, Vec3::Forward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            // For axis 0 and sign 1, n is right, u and v are half of up and forward, and the face
            // lies 0.5 out. Sign -1 keeps the same corner order, which then winds the other way
            // until AddTriangle swaps it.
            Vector3 n = axes[axis] * sign, u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
            Vector3 c = n * 0.5f;
            b.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere() {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).AddSurface(kAround, kAround / 2, [](float u, float v, Vector3& p, Vector3& n) {
        // v = 0 is the bottom pole at -90 degrees and v = 1 the top one at 90. On a unit sphere
        // the normal equals the position, so p is just n scaled to the radius.
        float lat = (v - 0.5f) * kPi;
        n = Ring(u) * std::cos(lat) + Vec3::Up * std::sin(lat);
        p = n * 0.5f;
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Capsule() {
    auto mesh = std::make_shared<Mesh>();
    // Two half spheres of radius 0.5 a unit apart, joined by the side; v runs bottom to top.
    MeshBuilder(*mesh).AddSurface(kAround, kAround / 2 + 1, [](float u, float v, Vector3& p, Vector3& n) {
        const int half = kAround / 4;
        // Recovers the row from v, which arrives as j / 13; rounding absorbs the float error. Rows
        // 6 and 7 both give k = 6, the equator, but at y = -0.5 and 0.5, so the cells between them
        // form the straight side.
        int j = int(std::lround(v * float(kAround / 2 + 1)));
        int k = j <= half ? j : j - 1;  // the row index on the sphere, one row repeated at the seam
        float lat = (float(k) / float(kAround / 2) - 0.5f) * kPi;
        n = Ring(u) * std::cos(lat) + Vec3::Up * std::sin(lat);
        p = n * 0.5f + Vec3::Up * (j <= half ? -0.5f : 0.5f);
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder() {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    b.AddSurface(kAround, 1, [](float u, float v, Vector3& p, Vector3& n) {
        n = Ring(u);
        p = n * 0.5f + Vec3::Up * (v * 2.f - 1.f);
    });
    for (int i = 0; i < kAround; ++i) {
        Vector3 r0 = Ring(float(i) / kAround) * 0.5f, r1 = Ring(float(i + 1) / kAround) * 0.5f;
        for (float y : {-1.f, 1.f}) {
            // The cap lies one unit from the origin, so its normal is also its centre. Its
            // vertices are separate from the side's, which keeps the rim sharply shaded.
            Vector3 n = Vec3::Up * y, c = n;
            b.AddTriangle(c, c + r0, c + r1, n, n, n, n);
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Plane() {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).AddQuad({-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f},
                               Vec3::Up);
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Quad() {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).AddQuad({-.5f, -.5f, 0.f}, {.5f, -.5f, 0.f}, {.5f, .5f, 0.f}, {-.5f, .5f, 0.f},
                               Vec3::Back);
    return Finish(mesh);
}

}  // namespace engine
