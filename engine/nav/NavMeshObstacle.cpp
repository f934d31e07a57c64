/*
 * Keeps one cut in Detour's tile cache in step with the obstacle's shape and pose. Setters only
 * mark the shape as changed; SyncCarve later compares, removes the old cut and adds a new one. A
 * nonzero `ref_` means a cut is held, and it belongs to the cache that gave it until ForgetCarve
 * drops it.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <DetourTileCache.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
    shape_ = shape;
    ShapeChanged();
}

void NavMeshObstacle::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void NavMeshObstacle::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void NavMeshObstacle::SetRadius(float radius) {
    radius_ = std::max(radius, 0.f);
    ShapeChanged();
}

void NavMeshObstacle::SetHeight(float height) {
    height_ = std::max(height, 0.f);
    ShapeChanged();
}

void NavMeshObstacle::SetCarving(bool carving) {
    carving_ = carving;
    ShapeChanged();
}

void NavMeshObstacle::OnEnable() {
    NavMesh::Of(world()).AddObstacle(*this);
    registered_ = true;
}

void NavMeshObstacle::OnDisable() {
    // The flag makes a disable without an earlier enable do nothing.
    if (registered_) NavMesh::Of(world()).RemoveObstacle(*this);
    registered_ = false;
}

// Drops the ref without a removal, as it means nothing to a new cache.
void NavMeshObstacle::ForgetCarve() {
    ref_ = 0;
    dirty_ = true;
}

bool NavMeshObstacle::ReleaseCarve(dtTileCache& cache) {
    if (!ref_) return false;
    cache.removeObstacle(ref_);
    ref_ = 0;
    return true;
}

// Measures from the pose of the last cut, not the last frame, so slow drift adds up: at 0.03 m a
// frame, the fourth frame passes 0.1.
bool NavMeshObstacle::MovedSinceCarve() const {
    const Transform& t = transform();
    if (glm::distance(t.position(), carvedPosition_) > carvingMoveThreshold) return true;
    return Angle(t.rotation() * Vec3::Forward, carvedRotation_ * Vec3::Forward) > carvingTurnThreshold;
}

bool NavMeshObstacle::AddCarve(dtTileCache& cache) {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 c = t.TransformPoint(center_);
    dtObstacleRef ref = 0;
    dtStatus status;
    if (shape_ == NavMeshObstacleShape::Box) {
        const Vector3 half = size_ * scale / 2.f;
        const Vector3 forward = t.rotation() * Vec3::Forward;
        status = cache.addBoxObstacle(&c.x, &half.x, std::atan2(forward.x, forward.z), &ref);
    } else {
        // The wider of the x and z scales keeps the cylinder round. Radius 0.5 and height 2 at
        // scale (3, 1, 1) give r = 1.5 and h = 3, with the foot 1.5 below the centre, as Detour
        // places a cylinder by its base.
        const float r = radius_ * std::max(scale.x, scale.z);
        const float h = std::max(height_ * scale.y, 2.f * r);
        const Vector3 foot = c - Vector3(0.f, h / 2.f, 0.f);
        status = cache.addObstacle(&foot.x, r, h, &ref);
    }
    // A full request queue leaves the cut for the next frame.
    if (dtStatusFailed(status)) return false;
    // Stored only on success; after a failure `ref_` stays 0, which makes the next SyncCarve try
    // again.
    ref_ = ref;
    carvedPosition_ = t.position();
    carvedRotation_ = t.rotation();
    dirty_ = false;
    return true;
}

bool NavMeshObstacle::SyncCarve(dtTileCache& cache) {
    if (!carving_) return ReleaseCarve(cache);
    if (ref_ && !dirty_ && !MovedSinceCarve()) return false;
    const bool released = ReleaseCarve(cache);
    // AddCarve must come first: the other way round, a release would short-circuit it and leave no
    // new cut.
    return AddCarve(cache) || released;
}

}  // namespace engine
