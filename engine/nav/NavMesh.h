#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavPolyPath.h"
#include "engine/scene/WorldSystem.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class World;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshTiles;
struct NavPolyPath;

/// The nav mesh of one World and everything that moves over it, joined to the frame in
/// FramePhase::Navigation. Made on first use and kept until the world ends.
///
/// Bake() builds the mesh from the static colliders of the loaded scenes. Each frame, in order:
/// moved, added and removed carving obstacles rebuild the tiles they touch; then every agent
/// whose path crosses a rebuilt tile plans again, and the agents move along their paths.
class NavMesh : public WorldSystem {
  public:
    explicit NavMesh(World& world);
    ~NavMesh() override;

    /// The nav mesh of `world`, made and adopted by it on first use.
    static NavMesh& Of(World& world);
    /// The nav mesh of the current world.
    static NavMesh& Current();

    /// Bakes the mesh from the world's static colliders (see NavMeshGeometry); logs its size and
    /// time. False (logged) when there is nothing to bake or Recast fails: the world then has no
    /// mesh, and every query fails.
    bool Bake(const NavMeshBuildSettings& settings = {});
    /// Drops the mesh.
    void Clear();
    bool hasMesh() const;
    /// The settings of the last bake.
    const NavMeshBuildSettings& settings() const { return settings_; }
    int tileCount() const;
    int polygonCount() const;
    /// Changes whenever the mesh does: a bake, a clear, tiles rebuilt for a carving obstacle.
    std::uint64_t version() const { return version_; }

    /// The point on the mesh nearest to `source` within `maxDistance` metres; false when none.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    /// A path from `source` (which must be on the mesh, within an agent's radius and height) to
    /// `target`. Complete when it ends at the target; partial when the target is off the part of
    /// the mesh reachable from the source, or not on the mesh but within targetSearchExtents of
    /// it (inside a building): the path then ends at the reachable point nearest the target.
    /// Invalid (and false) otherwise.
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) const;
    /// How far around a path's target (half extents, metres) the mesh is looked for; default
    /// (10, 10, 10). Beyond it a target is off the mesh.
    Vector3 targetSearchExtents{10.f, 10.f, 10.f};

    void RunPhase(FramePhase phase) override;

    // ---- Used by agents and obstacles ----
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    /// The polygons from `source` to `target` and the path's ends; its status as CalculatePath's.
    NavMeshPathStatus FindPolyPath(const Vector3& source, const Vector3& target, NavPolyPath& out) const;
    /// Detour's query and the filter of walkable polygons; null query without a mesh.
    dtNavMeshQuery* query() const { return hasMesh() ? query_.get() : nullptr; }
    const dtQueryFilter& filter() const { return *filter_; }
    /// Half extents an agent's own position is looked for on the mesh with.
    Vector3 AgentSearchExtents() const;

  private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    void Carve();
    void StopCarving();
    void StartCarving();
    bool ValidPoint(const Vector3& p, const char* what) const;

    World& world_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<NavMeshTiles> tiles_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::uint64_t version_ = 0;
    bool carvePending_ = false;
    // Room for the longest search, kept between queries so a path a frame allocates nothing
    // and clears no buffer. Queries run on the main thread only.
    mutable std::vector<std::uint32_t> polyScratch_;
    mutable std::vector<float> cornerScratch_;
    mutable NavPolyPath polyPathScratch_;
};

}  // namespace engine
