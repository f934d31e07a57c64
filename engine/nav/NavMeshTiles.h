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
/// Baking voxelises the tiles with Recast on several threads (each tile is independent), then
/// hands their layers to the tile cache and builds the mesh tiles from them on the calling thread.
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

  private:
    struct TileLayers;
    bool InitDetour(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, int tilesX,
                    int tilesZ);
    void Free();
    /// Voxelises every tile into `tiles` on the bake threads.
    bool Voxelise(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, int tilesX,
                  int tilesZ, std::vector<TileLayers>& tiles);
    /// Copies the layers of the last bake in this process into `tiles` when it was made from the
    /// same geometry with the same voxel settings; false when it was not.
    static bool TakeLastBake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             std::vector<TileLayers>& tiles);
    static void KeepLastBake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                             const std::vector<TileLayers>& tiles);

    dtNavMesh* mesh_ = nullptr;
    dtTileCache* cache_ = nullptr;
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<dtTileCacheMeshProcess> process_;
    int tileCount_ = 0;
};

}  // namespace engine
