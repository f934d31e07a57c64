/*
 * Keeps a world's Detour mesh, answers point and path queries on it, and steps the agents. Bake
 * drops the old mesh, collects static colliders, builds tiles, makes the query and then carves the
 * obstacles. In the Navigation phase Carve runs before the agents, so they meet rebuilt tiles in
 * the same frame. Mesh changes raise version_, by which agents and stored paths notice that their
 * polygon ids may be stale. The const path queries share scratch buffers, so two must not run at
 * once.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshQueryFilter.h"
#include "engine/nav/NavMeshTiles.h"
#include "engine/nav/NavPolyPath.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

// The std::uint32_t scratch vector goes straight to Detour as a dtPolyRef array, so a Detour built
// with 64-bit references must not compile here.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "NavMeshPath keeps polygon ids in 32 bits");

namespace {

/// Longest path in polygons and in corners; a path across the city crosses a few hundred.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;
/// A* nodes one query may open.
constexpr int kMaxQueryNodes = 8192;
/// Tile rebuilds one frame may run for carving obstacles before the rest waits a frame.
constexpr int kMaxCarveUpdatesPerFrame = 256;

// %g prints a float in at most 12 characters, such as -3.40282e+38, so three with punctuation take
// 42 of the 96.
std::string PointText(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", double(p.x), double(p.y), double(p.z));
    return text;
}

bool Finite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// Detour's allocator made the query, so Detour's free function must release it instead of delete.
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavMesh::NavMesh(World& world)
    : world_(world), tiles_(std::make_unique<NavMeshTiles>()), filter_(std::make_unique<dtQueryFilter>()) {
    // A polygon passes when it has the walk flag; with no exclude flags, no other flag can rule it
    // out.
    filter_->setIncludeFlags(kNavWalkFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    // Both lists hold raw pointers to objects not owned here, so those still joined are told
    // before this one goes.
    for (NavMeshAgent* agent : agents_) agent->ForgetNavMesh();
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->ForgetCarve();
}

NavMesh& NavMesh::Of(World& world) {
    if (auto* found = world.FindSystem<NavMesh>()) return *found;
    return world.AdoptSystem(std::make_unique<NavMesh>(world), {FramePhase::Navigation});
}

NavMesh& NavMesh::Current() {
    return Of(World::Current());
}

bool NavMesh::hasMesh() const {
    // tiles_ always points to an object; one without a mesh stands for "nothing baked".
    return tiles_->mesh() != nullptr;
}

int NavMesh::tileCount() const {
    return tiles_->tileCount();
}

int NavMesh::polygonCount() const {
    return tiles_->polygonCount();
}

Vector3 NavMesh::AgentSearchExtents() const {
    // With radius 0.5 and voxels of 0.2 this is max(1.0, 0.8) = 1.0. The voxel term keeps the box
    // four voxels wide each way even for radius 0.
    const float across = std::max(settings_.agentRadius * 2.f, settings_.voxelSize * 4.f);
    return {across, settings_.agentHeight, across};
}

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    // The old mesh goes before the settings are checked, so a failed bake leaves the world without
    // one.
    Clear();
    // The form !(x > 0) also refuses NaN, for which x <= 0 would be false.
    if (settings.tileSize < 16 || settings.tileSize > 255 || !(settings.voxelSize > 0.f) ||
        !(settings.voxelHeight > 0.f) || !(settings.agentRadius >= 0.f) || !(settings.agentHeight > 0.f)) {
        Log::Error(
            "NavMesh: bake settings out of range (tile size 16..255 voxels, positive voxel and agent "
            "sizes); no nav mesh");
        return false;
    }
    settings_ = settings;
    const NavMeshGeometry geometry = NavMeshGeometry::FromStaticColliders(world_, settings);
    if (geometry.empty()) {
        Log::Warning("NavMesh: no static collider on the baked layers; no nav mesh");
        return false;
    }
    if (!tiles_->Build(geometry, settings)) return false;
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(tiles_->mesh(), kMaxQueryNodes))) {
        Log::Error("NavMesh: Detour could not make a query for the baked mesh");
        // Drops the tiles just built too; otherwise hasMesh would be true with no usable query
        // behind it.
        Clear();
        return false;
    }
    ++version_;
    StartCarving();
    // Carves at once, so obstacles need not wait for the next frame; work beyond the per-frame cap
    // goes on in RunPhase.
    Carve();
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("NavMesh: baked " + std::to_string(geometry.triangleCount()) + " triangles into " +
              std::to_string(tileCount()) + " tiles, " + std::to_string(polygonCount()) + " polygons in " +
              std::to_string(int(ms)) + " ms");
    return true;
}

void NavMesh::Clear() {
    if (!hasMesh()) return;
    StopCarving();
    // The query points into the mesh that tiles_ owns, so it goes first.
    query_.reset();
    tiles_ = std::make_unique<NavMeshTiles>();
    ++version_;
}

bool NavMesh::ValidPoint(const Vector3& p, const char* what) const {
    if (Finite(p)) return true;
    Log::Error(std::string("NavMesh: the ") + what + " " + PointText(p) + " is not a point; query ignored");
    return false;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    if (!ValidPoint(source, "sample point") || !(maxDistance >= 0.f)) return false;
    if (!hasMesh()) {
        Log::Warning("NavMesh: no nav mesh is baked; SamplePosition finds nothing");
        return false;
    }
    const float reach = std::min(maxDistance, 1.0e4f);
    // The box reaches farther than maxDistance at its corners: with 5, a point 4 m off in both x
    // and z lies inside it but 5.66 m away, so the distance check below refuses it. The cap above
    // turns an infinite maxDistance into a finite box.
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (dtStatusFailed(query_->findNearestPoly(&source.x, extents, filter_.get(), &ref, &nearest.x)) || !ref)
        return false;
    const float distance = glm::distance(source, nearest);
    if (distance > maxDistance) return false;
    hit = {nearest, distance, true};
    return true;
}

NavMeshPathStatus NavMesh::FindPolyPath(const Vector3& source, const Vector3& target,
                                        NavPolyPath& out) const {
    // Cleared in place: a caller that keeps `out` plans path after path without allocating.
    out.startRef = 0;
    out.start = out.end = Vector3(0.f);
    out.polys.clear();
    if (!ValidPoint(source, "path start") || !ValidPoint(target, "path target"))
        return NavMeshPathStatus::PathInvalid;
    if (!hasMesh()) {
        Log::Warning("NavMesh: no nav mesh is baked; no path");
        return NavMeshPathStatus::PathInvalid;
    }
    const Vector3 startExtents = AgentSearchExtents();
    dtPolyRef endRef = 0;
    Vector3 end;
    // Both references start at 0 and stay 0 when no walkable polygon is in the box, so the test
    // below covers both lookups.
    query_->findNearestPoly(&source.x, &startExtents.x, filter_.get(), &out.startRef, &out.start.x);
    query_->findNearestPoly(&target.x, &targetSearchExtents.x, filter_.get(), &endRef, &end.x);
    if (!out.startRef || !endRef) return NavMeshPathStatus::PathInvalid;
    polyScratch_.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status = query_->findPath(out.startRef, endRef, &out.start.x, &end.x, filter_.get(),
                                             polyScratch_.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::PathInvalid;
    out.polys.assign(polyScratch_.begin(), polyScratch_.begin() + count);
    // When the goal cannot be reached, Detour returns the route to the polygon it found nearest to
    // it, so the last id tells the two cases apart.
    const bool reached = out.polys.back() == endRef;
    out.end = end;
    if (!reached) query_->closestPointOnPoly(out.polys.back(), &end.x, &out.end.x, nullptr);
    // The target counts as reached when it stands on the mesh: no farther off than the mesh keeps
    // from walls, and within an agent's height of the floor.
    const float across = glm::length(Vector2(target.x - end.x, target.z - end.z));
    // With radius 0.5 and voxels of 0.2 the limit is 0.9 m: a target 1.5 m beside the mesh gives
    // PathPartial even though its nearest polygon was reached.
    const bool onMesh = across <= settings_.agentRadius + 2.f * settings_.voxelSize &&
                        std::abs(target.y - end.y) <= settings_.agentHeight;
    return reached && onMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) const {
    path.Clear();
    NavPolyPath& polys = polyPathScratch_;
    const NavMeshPathStatus status = FindPolyPath(source, target, polys);
    if (status == NavMeshPathStatus::PathInvalid) return false;
    std::vector<float>& corners = cornerScratch_;
    corners.resize(std::size_t(kMaxCorners) * 3);
    int count = 0;
    // Pulls the polygon route tight into corner points of three floats each; the flags and polygon
    // ids of the corners are not asked for.
    query_->findStraightPath(&polys.start.x, &polys.end.x, polys.polys.data(), int(polys.polys.size()),
                             corners.data(), nullptr, nullptr, &count, kMaxCorners);
    if (count == 0) return false;
    path.corners.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        path.corners.emplace_back(corners[std::size_t(i) * 3], corners[std::size_t(i) * 3 + 1],
                                  corners[std::size_t(i) * 3 + 2]);
    path.polygons.assign(polys.polys.begin(), polys.polys.end());
    // SetPath compares this with the current version before it reuses the polygon ids.
    path.meshVersion = version_;
    path.status = status;
    return true;
}

void NavMesh::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Navigation) return;
    Carve();
    const float dt = Time::DeltaTime();
    // Agents only join or leave in their enable hooks, which this loop never runs.
    for (NavMeshAgent* agent : agents_) agent->NavigationStep(dt);
}

void NavMesh::Carve() {
    if (!hasMesh()) return;
    dtTileCache& cache = *tiles_->cache();
    // On bools |= does not short-circuit, so SyncCarve runs for each obstacle even after one has
    // reported a change.
    for (NavMeshObstacle* obstacle : obstacles_) carvePending_ |= obstacle->SyncCarve(cache);
    if (!carvePending_) return;
    bool upToDate = false;
    for (int i = 0; i < kMaxCarveUpdatesPerFrame && !upToDate; ++i)
        cache.update(0.f, tiles_->mesh(), &upToDate);
    carvePending_ = !upToDate;
    ++version_;
}

void NavMesh::StopCarving() {
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->ForgetCarve();
    carvePending_ = false;
}

void NavMesh::StartCarving() {
    // Bake calls this just before Carve, so obstacles sync with the new tile cache and not with
    // the one that was dropped.
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->ForgetCarve();
}

void NavMesh::AddAgent(NavMeshAgent& agent) {
    agents_.push_back(&agent);
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

void NavMesh::AddObstacle(NavMeshObstacle& obstacle) {
    obstacles_.push_back(&obstacle);
    obstacle.ForgetCarve();
}

void NavMesh::RemoveObstacle(NavMeshObstacle& obstacle) {
    std::erase(obstacles_, &obstacle);
    // The obstacle has left the list, so Carve can no longer ask it for changes; the flag makes
    // the next Carve rebuild its tiles.
    if (hasMesh() && obstacle.ReleaseCarve(*tiles_->cache())) carvePending_ = true;
}

}  // namespace engine
