/*
 * Gathers the world's static colliders into one list of world-space triangles for the voxeliser,
 * each with a flag that says whether it may be walked on. Boxes, spheres, capsules and meshes go
 * in first. Planes have no edge of their own, so they wait until the extent of the rest is known
 * and are then cut to pieces that cover it. Triangles are added through AddTriangle or AddBox,
 * which keep `walkable` at one entry per triangle. The bounds are taken last, so they include the
 * planes.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// The corners of the local box [center - half, center + half] in world space.
void LocalBoxCorners(const Transform& t, const Vector3& center, const Vector3& half, Vector3 (&out)[8]) {
    // Bit 0 of the index picks the x side, bit 1 the y side and bit 2 the z side, the order
    // AddBox's face table relies on: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 sign{(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f};
        out[i] = t.TransformPoint(center + sign * half);
    }
}

/// The half size of a sphere's or capsule's local box.
Vector3 RoundHalfSize(const Collider& collider) {
    // Whatever is not a sphere is cast to a capsule unchecked, so the caller must have tested the
    // type.
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return Vector3(sphere->radius());
    const auto& capsule = static_cast<const CapsuleCollider&>(collider);
    Vector3 half(capsule.radius());
    // A capsule is at least as long as its two round ends: radius 0.5 and height 0.6 give a half
    // length of 0.5, not 0.3.
    half[capsule.direction()] = std::max(capsule.height() / 2.f, capsule.radius());
    return half;
}

// A bake freezes shapes where they stand, so a collider that a Rigidbody could move is kept out.
bool IsStatic(const Collider& collider) {
    return !collider.isTrigger() && collider.enabled() && !collider.GetComponentInParent<Rigidbody>();
}

/// A plane as a square on it over the x/z range [lo, hi]; false for a plane too steep to stand on.
bool AddPlane(NavMeshGeometry& geometry, const PlaneCollider& plane, const Vector3& lo, const Vector3& hi,
              bool walkable) {
    const Transform& t = plane.transform();
    const Vector3 origin = t.TransformPoint(plane.center());
    const Vector3 n = t.up();
    if (std::abs(n.y) < 1e-3f) return false;
    // Solves n · (p - origin) = 0 for y, which is why an n.y near zero is refused first. With n =
    // (0.6, 0.8, 0), a point 4 m along x from the origin lies 3 m below it.
    auto at = [&](float x, float z) {
        return Vector3(x, origin.y - (n.x * (x - origin.x) + n.z * (z - origin.z)) / n.y, z);
    };
    const Vector3 a = at(lo.x, lo.z), b = at(hi.x, lo.z), c = at(hi.x, hi.z), d = at(lo.x, hi.z);
    // Recast walks on triangles wound clockwise seen from above.
    geometry.AddTriangle(a, d, c, walkable);
    geometry.AddTriangle(a, c, b, walkable);
    return true;
}

}  // namespace

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return int(vertices.size() / 3) - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkableTop) {
    // A braced list is evaluated left to right, so the indices follow a, b, c and the winding is
    // kept. Corners are not shared between triangles.
    triangles.insert(triangles.end(), {AddVertex(a), AddVertex(b), AddVertex(c)});
    walkable.push_back(walkableTop ? 1 : 0);
}

void NavMeshGeometry::AddBox(const Vector3 (&corners)[8], bool walkableTop) {
    // Taken before the corners go in, so that base to base + 7 are this box's own.
    const int base = int(vertices.size() / 3);
    for (const Vector3& v : corners) AddVertex(v);
    // Six faces, each wound so that its outside faces out (clockwise seen from outside, the
    // winding Recast reads as up for the top face).
    static constexpr int kFaces[6][4] = {
        {0, 4, 6, 2}, {1, 3, 7, 5},  // -x, +x
        {0, 1, 5, 4}, {2, 6, 7, 3},  // -y, +y
        {0, 2, 3, 1}, {4, 5, 7, 6},  // -z, +z
    };
    for (const auto& f : kFaces) {
        triangles.insert(triangles.end(),
                         {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        // One flag for each of the face's two triangles. The sides get it as well; TriangleAreas
        // later drops the faces steeper than the agent's slope.
        walkable.insert(walkable.end(), {walkableTop ? (unsigned char)1 : (unsigned char)0,
                                         walkableTop ? (unsigned char)1 : (unsigned char)0});
    }
}

NavMeshGeometry NavMeshGeometry::FromStaticColliders(const World& world,
                                                     const NavMeshBuildSettings& settings) {
    NavMeshGeometry geometry;
    std::vector<const PlaneCollider*> planes;
    for (const Collider* collider : world.FindObjectsOfType<Collider>(settings.includeInactiveObjects)) {
        const int layer = collider->gameObject().layer();
        if (!IsStatic(*collider) || !((settings.layerMask >> layer) & 1)) continue;
        const bool walkable = !((settings.notWalkableLayerMask >> layer) & 1);
        const Transform& t = collider->transform();
        Vector3 corners[8];
        if (auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            LocalBoxCorners(t, box->center(), box->size() / 2.f, corners);
            geometry.AddBox(corners, walkable);
        } else if (auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
            if (!mesh->mesh()) continue;
            const TriangleMesh& m = *mesh->mesh();
            // Stops before an incomplete last triple: seven indices give two triangles.
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
                geometry.AddTriangle(t.TransformPoint(m.vertices[std::size_t(m.indices[i])]),
                                     t.TransformPoint(m.vertices[std::size_t(m.indices[i + 1])]),
                                     t.TransformPoint(m.vertices[std::size_t(m.indices[i + 2])]), walkable);
        } else if (auto* plane = dynamic_cast<const PlaneCollider*>(collider)) {
            // Held back because its square depends on the bounds of everything else.
            planes.push_back(plane);
        } else if (dynamic_cast<const SphereCollider*>(collider) ||
                   dynamic_cast<const CapsuleCollider*>(collider)) {
            LocalBoxCorners(t, collider->center(), RoundHalfSize(*collider), corners);
            geometry.AddBox(corners, walkable);
        }
    }
    // Starting inverted lets the first vertex set both ends. With no vertices they stay so, and
    // the min and max below then leave each plane its planeHalfExtent square.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (std::size_t i = 0; i < geometry.vertices.size(); i += 3) {
        Vector3 v(geometry.vertices[i], geometry.vertices[i + 1], geometry.vertices[i + 2]);
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // A plane at the origin with a half extent of 100, next to a box that ends at x = 250, spans x
    // from -100 to 250. lo and hi are not updated here, so planes do not stretch one another.
    for (const PlaneCollider* plane : planes) {
        const int layer = plane->gameObject().layer();
        const Vector3 origin = plane->transform().TransformPoint(plane->center());
        const Vector3 reach(settings.planeHalfExtent);
        if (!AddPlane(geometry, *plane, glm::min(lo, origin - reach), glm::max(hi, origin + reach),
                      !((settings.notWalkableLayerMask >> layer) & 1)))
            Log::Warning("NavMesh: the plane collider on '" + plane->gameObject().name() +
                         "' stands on its edge and is left out of the nav mesh");
    }
    // Measured again because planes may reach past lo and hi. Without any triangle the bounds stay
    // inverted, so check empty() before using them.
    geometry.boundsMin = Vector3(std::numeric_limits<float>::max());
    geometry.boundsMax = -geometry.boundsMin;
    for (std::size_t i = 0; i < geometry.vertices.size(); i += 3) {
        Vector3 v(geometry.vertices[i], geometry.vertices[i + 1], geometry.vertices[i + 2]);
        geometry.boundsMin = glm::min(geometry.boundsMin, v);
        geometry.boundsMax = glm::max(geometry.boundsMax, v);
    }
    return geometry;
}

}  // namespace engine
