#pragma once
#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"

class dtNavMesh;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace engine {

struct NavMeshGeometry;

/// The baked Detour data of one nav mesh: the tiled mesh and the tile cache that keeps each
/// tile's voxel layers, so carving obstacles can rebuild the tiles they touch.
///
/// Baking voxelises the tiles with Recast on several threads (each tile is independent) and builds
/// each layer's mesh tile on them too, and keeps both for the next bake of the same city; the
/// calling thread then hands the layers to the tile cache and adds the mesh tiles to the mesh in
/// tile order, the order a one-thread bake adds them in, so any number of threads bakes the same
/// mesh, byte for byte.
class NavMeshTiles {
  public:
    NavMeshTiles();
    ~NavMeshTiles();
    NavMeshTiles(const NavMeshTiles&) = delete;
    NavMeshTiles& operator=(const NavMeshTiles&) = delete;

    /// Bakes `geometry`; false (with a logged reason) when Recast or Detour refuse it.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    dtNavMesh* mesh() const { return mesh_; }
    dtTileCache* cache() const { return cache_; }
    int tileCount() const { return tileCount_; }
    int polygonCount() const;

    /// The voxel layers of one bake, shared by every mesh baked from the same geometry with the
    /// same settings; the tile cache reads them in place.
    struct BakedLayers;

  private:
    bool InitDetour(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, int tilesX,
                    int tilesZ);
    void Free();
    /// Voxelises every tile on the bake threads; null (logged) when Recast fails.
    static std::shared_ptr<const BakedLayers> Voxelise(const NavMeshGeometry& geometry,
                                                       const NavMeshBuildSettings& settings, int tilesX,
                                                       int tilesZ);
    /// The layers of the last bake in this process when it was made from the same geometry with the
    /// same voxel settings; null when it was not.
    static std::shared_ptr<const BakedLayers> TakeLastBake(const NavMeshGeometry& geometry,
                                                           const NavMeshBuildSettings& settings);
    static void KeepLastBake(std::shared_ptr<const BakedLayers> layers);
    /// Hands the layers to the tile cache and adds their mesh tiles to the mesh.
    void BuildMeshTiles(const NavMeshBuildSettings& settings, int tilesX);

    /// Held while the tile cache reads them; released after it.
    std::shared_ptr<const BakedLayers> layers_;
    dtNavMesh* mesh_ = nullptr;
    dtTileCache* cache_ = nullptr;
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<dtTileCacheMeshProcess> process_;
    int tileCount_ = 0;
};

}  // namespace engine
