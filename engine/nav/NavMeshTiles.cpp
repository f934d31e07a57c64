#include "engine/nav/NavMeshTiles.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshQueryFilter.h"

namespace engine {
namespace {

/// Most height layers one tile column may hold (street, roof, a bridge above...).
constexpr int kMaxLayersPerTile = 8;
/// Recast's polygons may have up to six corners, as many as the tile cache builds.
constexpr int kVertsPerPoly = 6;

/// The layers are kept as they are: they are small, and a rebuild then skips a decompression.
struct StoredLayers final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, std::size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, std::size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

/// Every walkable polygon gets the walk flag; carved cells never become polygons.
struct MarkWalkable final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = polyAreas[i] ? kNavWalkFlag : 0;
    }
};

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

/// Recast's view of the settings for one tile (with the border the erosion needs).
rcConfig TileConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.voxelSize;
    cfg.ch = s.voxelHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    return cfg;
}

/// The tile cache's view of the settings; its mesh tiles depend on nothing else of them.
dtTileCacheParams CacheParams(const NavMeshGeometry& g, const NavMeshBuildSettings& s, int tilesX,
                              int tilesZ) {
    const rcConfig cfg = TileConfig(s);
    dtTileCacheParams tp{};
    dtVcopy(tp.orig, &g.boundsMin.x);
    tp.cs = cfg.cs;
    tp.ch = cfg.ch;
    tp.width = tp.height = cfg.tileSize;
    tp.walkableHeight = s.agentHeight;
    tp.walkableRadius = s.agentRadius;
    tp.walkableClimb = s.agentClimb;
    tp.maxSimplificationError = s.maxSimplificationError;
    tp.maxTiles = tilesX * tilesZ * kMaxLayersPerTile;
    tp.maxObstacles = std::max(s.maxObstacles, 1);
    return tp;
}

/// The triangles' Recast areas: walkable where the source allows it and the slope is gentle.
std::vector<unsigned char> TriangleAreas(const NavMeshGeometry& g, float slopeDegrees) {
    const float minUp = std::cos(slopeDegrees * 3.14159265f / 180.f);
    std::vector<unsigned char> areas(std::size_t(g.triangleCount()), RC_NULL_AREA);
    for (int t = 0; t < g.triangleCount(); ++t) {
        if (!g.walkable[std::size_t(t)]) continue;
        const float* a = &g.vertices[std::size_t(g.triangles[std::size_t(t) * 3]) * 3];
        const float* b = &g.vertices[std::size_t(g.triangles[std::size_t(t) * 3 + 1]) * 3];
        const float* c = &g.vertices[std::size_t(g.triangles[std::size_t(t) * 3 + 2]) * 3];
        float e0[3], e1[3], n[3];
        dtVsub(e0, b, a);
        dtVsub(e1, c, a);
        dtVcross(n, e0, e1);
        const float len = dtVlen(n);
        // Either winding: a mesh's upward faces walk whichever way they were wound.
        if (len > 0.f && std::abs(n[1]) / len >= minUp) areas[std::size_t(t)] = RC_WALKABLE_AREA;
    }
    return areas;
}

/// The x/z bounds of each triangle, so a tile only rasterises the triangles over it.
struct TriangleBounds {
    float minX, minZ, maxX, maxZ;
};

std::vector<TriangleBounds> BoundsOf(const NavMeshGeometry& g) {
    std::vector<TriangleBounds> out(std::size_t(g.triangleCount()));
    for (int t = 0; t < g.triangleCount(); ++t) {
        TriangleBounds b{1e30f, 1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[std::size_t(g.triangles[std::size_t(t) * 3 + std::size_t(k)]) * 3];
            b.minX = std::min(b.minX, v[0]), b.maxX = std::max(b.maxX, v[0]);
            b.minZ = std::min(b.minZ, v[2]), b.maxZ = std::max(b.maxZ, v[2]);
        }
        out[std::size_t(t)] = b;
    }
    return out;
}

/// Frees what Recast and Detour allocated.
struct DtFree {
    void operator()(unsigned char* data) const { dtFree(data); }
};
using DtBytes = std::unique_ptr<unsigned char, DtFree>;

/// One packed layer or one mesh tile's data, as Detour allocated it.
struct Blob {
    DtBytes data;
    int size = 0;
};

/// A copy of `blob` in Detour's allocator; empty when `blob` is or there is no memory.
Blob Copy(const Blob& blob) {
    if (!blob.data) return {};
    DtBytes data(static_cast<unsigned char*>(dtAlloc(blob.size, DT_ALLOC_PERM)));
    if (!data) return {};
    std::memcpy(data.get(), blob.data.get(), std::size_t(blob.size));
    return {std::move(data), blob.size};
}

auto VoxelKey(const NavMeshBuildSettings& s) {
    return std::tie(s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.voxelSize, s.voxelHeight,
                    s.tileSize, s.minRegionArea, s.mergeRegionArea, s.maxSimplificationError,
                    s.maxEdgeLength);
}

/// Threads a bake of `items` independent pieces runs on: the settings' count, else one a core (up
/// to 8), never more than there are pieces.
int BakeThreads(const NavMeshBuildSettings& s, int items) {
    const int threads = s.bakeThreads > 0
                            ? s.bakeThreads
                            : int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, std::min(threads, items));
}

/// Runs `work(i)` for every i below `count` on `threads` threads (the calling one among them), each
/// with its own worker from `makeWorker`; each piece writes only its own result, so the results do
/// not depend on which thread took which piece.
template <class MakeWorker>
void RunOnBakeThreads(int count, int threads, MakeWorker makeWorker) {
    std::atomic<int> next{0};
    auto run = [&] {
        auto work = makeWorker();
        for (int i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

}  // namespace

/// A match loads the same city again and again (and every test of it does): its layers are the
/// costly part of a bake and depend on nothing else, so a bake of the very same geometry shares
/// them with the last one.
struct NavMeshTiles::BakedLayers {
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    /// Per tile, its layers as the voxeliser packed them, in layer order.
    std::vector<std::vector<Blob>> tiles;
    /// Per tile and layer, the mesh tile the layer makes while nothing carves it, as Detour's
    /// data before the mesh links it (empty when the layer makes no polygon or Detour failed).
    std::vector<std::vector<Blob>> meshTiles;

    bool SameBake(const NavMeshGeometry& g, const NavMeshBuildSettings& s) const {
        return VoxelKey(settings) == VoxelKey(s) && geometry.boundsMin == g.boundsMin &&
               geometry.boundsMax == g.boundsMax && geometry.vertices == g.vertices &&
               geometry.triangles == g.triangles && geometry.walkable == g.walkable;
    }
};

namespace {

std::mutex& LastBakeMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const NavMeshTiles::BakedLayers>& TheLastBake() {
    static std::shared_ptr<const NavMeshTiles::BakedLayers> last;
    return last;
}

/// Builds the mesh tile of one packed layer as the tile cache builds it when no obstacle carves
/// the layer: regions, contours, polygons, then Detour's tile data. Empty `out` when the layer has
/// no polygon; false when Detour fails.
bool BuildMeshTile(const dtTileCacheParams& p, dtTileCacheCompressor& compressor,
                   dtTileCacheMeshProcess& process, const Blob& layerBlob, Blob& out) {
    dtTileCacheAlloc alloc;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* polys = nullptr;
    const int walkableClimb = int(p.walkableClimb / p.ch);
    // The decompressor only reads the packed layer.
    bool ok = dtStatusSucceed(
        dtDecompressTileCacheLayer(&alloc, &compressor, layerBlob.data.get(), layerBlob.size, &layer));
    ok = ok && dtStatusSucceed(dtBuildTileCacheRegions(&alloc, *layer, walkableClimb));
    ok = ok && (contours = dtAllocTileCacheContourSet(&alloc)) != nullptr &&
         dtStatusSucceed(
             dtBuildTileCacheContours(&alloc, *layer, walkableClimb, p.maxSimplificationError, *contours));
    ok = ok && (polys = dtAllocTileCachePolyMesh(&alloc)) != nullptr &&
         dtStatusSucceed(dtBuildTileCachePolyMesh(&alloc, *contours, *polys));
    if (ok && polys->npolys > 0) {
        const auto* header = reinterpret_cast<const dtTileCacheLayerHeader*>(layerBlob.data.get());
        dtNavMeshCreateParams params{};
        params.verts = polys->verts;
        params.vertCount = polys->nverts;
        params.polys = polys->polys;
        params.polyAreas = polys->areas;
        params.polyFlags = polys->flags;
        params.polyCount = polys->npolys;
        params.nvp = DT_VERTS_PER_POLYGON;
        params.walkableHeight = p.walkableHeight;
        params.walkableRadius = p.walkableRadius;
        params.walkableClimb = p.walkableClimb;
        params.tileX = header->tx;
        params.tileY = header->ty;
        params.tileLayer = header->tlayer;
        params.cs = p.cs;
        params.ch = p.ch;
        params.buildBvTree = false;
        dtVcopy(params.bmin, header->bmin);
        dtVcopy(params.bmax, header->bmax);
        process.process(&params, polys->areas, polys->flags);
        unsigned char* data = nullptr;
        ok = dtCreateNavMeshData(&params, &data, &out.size);
        out.data.reset(data);
    }
    if (polys) dtFreeTileCachePolyMesh(&alloc, polys);
    if (contours) dtFreeTileCacheContourSet(&alloc, contours);
    if (layer) dtFreeTileCacheLayer(&alloc, layer);
    return ok;
}

/// Adds the built mesh tiles of column (tx, tz) to `mesh` in the order the tile cache lists the
/// column's layers, as its own build of the column adds them: the order gives the tiles their refs.
void AddMeshTilesAt(const dtTileCache& cache, dtNavMesh& mesh, int tx, int tz, std::vector<Blob>& built) {
    dtCompressedTileRef refs[kMaxLayersPerTile];
    const int count = cache.getTilesAt(tx, tz, refs, kMaxLayersPerTile);
    for (int k = 0; k < count; ++k) {
        const dtCompressedTile* tile = cache.getTileByRef(refs[k]);
        if (!tile || !tile->header || std::size_t(tile->header->tlayer) >= built.size()) continue;
        Blob& data = built[std::size_t(tile->header->tlayer)];
        mesh.removeTile(mesh.getTileRefAt(tx, tz, tile->header->tlayer), nullptr, nullptr);
        if (data.data &&
            dtStatusSucceed(mesh.addTile(data.data.get(), data.size, DT_TILE_FREE_DATA, 0, nullptr)))
            data.data.release();  // the mesh owns it now
    }
}

/// One tile's work on one thread: rasterise, filter, erode, split into height layers and pack.
class TileVoxeliser {
  public:
    TileVoxeliser(const NavMeshGeometry& g, const std::vector<unsigned char>& areas,
                  const std::vector<TriangleBounds>& bounds, const NavMeshBuildSettings& s)
        : g_(g), areas_(areas), bounds_(bounds), base_(TileConfig(s)), ctx_(false) {}

    template <class Store>
    bool Run(int tx, int tz, Store&& store) {
        rcConfig cfg = base_;
        const float tileWorld = float(cfg.tileSize) * cfg.cs;
        cfg.bmin[0] = g_.boundsMin.x + float(tx) * tileWorld - float(cfg.borderSize) * cfg.cs;
        cfg.bmin[1] = g_.boundsMin.y;
        cfg.bmin[2] = g_.boundsMin.z + float(tz) * tileWorld - float(cfg.borderSize) * cfg.cs;
        cfg.bmax[0] = g_.boundsMin.x + float(tx + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
        cfg.bmax[1] = g_.boundsMax.y;
        cfg.bmax[2] = g_.boundsMin.z + float(tz + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
        SelectTriangles(cfg);
        if (tris_.empty()) return true;

        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
        bool ok =
            hf && chf && lset &&
            rcCreateHeightfield(&ctx_, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
            rcRasterizeTriangles(&ctx_, g_.vertices.data(), int(g_.vertices.size() / 3), tris_.data(),
                                 triAreas_.data(), int(triAreas_.size()), *hf, cfg.walkableClimb);
        if (ok) {
            rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *hf);
            ok = rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
                 rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf) &&
                 rcBuildHeightfieldLayers(&ctx_, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
        }
        if (ok) ok = PackLayers(tx, tz, *lset, store);
        rcFreeHeightfieldLayerSet(lset);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightField(hf);
        return ok;
    }

  private:
    void SelectTriangles(const rcConfig& cfg) {
        tris_.clear();
        triAreas_.clear();
        for (std::size_t t = 0; t < bounds_.size(); ++t) {
            const TriangleBounds& b = bounds_[t];
            if (b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] || b.minZ > cfg.bmax[2])
                continue;
            tris_.insert(tris_.end(), g_.triangles.begin() + std::ptrdiff_t(t * 3),
                         g_.triangles.begin() + std::ptrdiff_t(t * 3 + 3));
            triAreas_.push_back(areas_[t]);
        }
    }

    template <class Store>
    bool PackLayers(int tx, int tz, const rcHeightfieldLayerSet& lset, Store& store) {
        const int count = std::min(lset.nlayers, kMaxLayersPerTile);
        for (int i = 0; i < count; ++i) {
            const rcHeightfieldLayer& layer = lset.layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            header.width = (unsigned char)layer.width;
            header.height = (unsigned char)layer.height;
            header.minx = (unsigned char)layer.minx;
            header.maxx = (unsigned char)layer.maxx;
            header.miny = (unsigned char)layer.miny;
            header.maxy = (unsigned char)layer.maxy;
            header.hmin = (unsigned short)layer.hmin;
            header.hmax = (unsigned short)layer.hmax;
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights, layer.areas,
                                                     layer.cons, &data, &size)))
                return false;
            store(data, size);
        }
        return true;
    }

    const NavMeshGeometry& g_;
    const std::vector<unsigned char>& areas_;
    const std::vector<TriangleBounds>& bounds_;
    const rcConfig base_;
    rcContext ctx_;
    StoredLayers compressor_;
    std::vector<int> tris_;
    std::vector<unsigned char> triAreas_;
};

}  // namespace

NavMeshTiles::NavMeshTiles()
    : alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<StoredLayers>()),
      process_(std::make_unique<MarkWalkable>()) {}

NavMeshTiles::~NavMeshTiles() {
    Free();
}

void NavMeshTiles::Free() {
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
    cache_ = nullptr;
    mesh_ = nullptr;
    layers_.reset();
    tileCount_ = 0;
}

bool NavMeshTiles::InitDetour(const NavMeshGeometry& g, const NavMeshBuildSettings& s, int tilesX,
                              int tilesZ) {
    const rcConfig cfg = TileConfig(s);
    const int maxTiles = NextPowerOfTwo(tilesX * tilesZ * kMaxLayersPerTile);
    const int tileBits = std::min(Log2(maxTiles), 14);
    const int polyBits = 22 - tileBits;
    if (polyBits < 6) {
        Log::Error("NavMesh: " + std::to_string(tilesX * tilesZ) +
                   " tiles are too many; bake with larger tiles");
        return false;
    }
    dtNavMeshParams mp{};
    dtVcopy(mp.orig, &g.boundsMin.x);
    mp.tileWidth = mp.tileHeight = float(cfg.tileSize) * cfg.cs;
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << polyBits;
    const dtTileCacheParams tp = CacheParams(g, s, tilesX, tilesZ);
    mesh_ = dtAllocNavMesh();
    cache_ = dtAllocTileCache();
    if (!mesh_ || !cache_ || dtStatusFailed(mesh_->init(&mp)) ||
        dtStatusFailed(cache_->init(&tp, alloc_.get(), compressor_.get(), process_.get()))) {
        Log::Error("NavMesh: Detour could not set up a mesh of " + std::to_string(tilesX * tilesZ) +
                   " tiles");
        return false;
    }
    return true;
}

bool NavMeshTiles::Build(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    Free();
    const float tileWorld = float(s.tileSize) * s.voxelSize;
    const int tilesX = std::max(1, int(std::ceil((g.boundsMax.x - g.boundsMin.x) / tileWorld)));
    const int tilesZ = std::max(1, int(std::ceil((g.boundsMax.z - g.boundsMin.z) / tileWorld)));
    if (!InitDetour(g, s, tilesX, tilesZ)) {
        Free();
        return false;
    }
    layers_ = TakeLastBake(g, s);
    if (!layers_ || layers_->tiles.size() != std::size_t(tilesX * tilesZ))
        layers_ = Voxelise(g, s, tilesX, tilesZ);
    if (!layers_) {
        Free();
        return false;
    }
    BuildMeshTiles(s, tilesX);
    return true;
}

void NavMeshTiles::BuildMeshTiles(const NavMeshBuildSettings& s, int tilesX) {
    const auto& tiles = layers_->tiles;
    // One bake thread leaves the mesh tiles to the tile cache's own build; more take the ones
    // built with the voxels, each copied, as the mesh links its tiles in their data.
    const bool ownBuild = BakeThreads(s, int(tiles.size())) == 1;
    std::vector<Blob> copies;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].empty()) continue;
        // The cache reads the shared layers in place and never frees them.
        for (const Blob& layer : tiles[i]) cache_->addTile(layer.data.get(), layer.size, 0, nullptr);
        const int tx = int(i) % tilesX, tz = int(i) / tilesX;
        if (ownBuild) {
            cache_->buildNavMeshTilesAt(tx, tz, mesh_);
        } else {
            copies.clear();
            const auto& built = layers_->meshTiles[i];
            for (std::size_t l = 0; l < tiles[i].size(); ++l) {
                copies.emplace_back();
                // Layers voxelised on one thread come without their mesh tiles.
                if (l < built.size())
                    copies.back() = Copy(built[l]);
                else
                    BuildMeshTile(*cache_->getParams(), *compressor_, *process_, tiles[i][l], copies.back());
            }
            AddMeshTilesAt(*cache_, *mesh_, tx, tz, copies);
        }
        ++tileCount_;
    }
}

std::shared_ptr<const NavMeshTiles::BakedLayers> NavMeshTiles::TakeLastBake(const NavMeshGeometry& g,
                                                                            const NavMeshBuildSettings& s) {
    std::lock_guard lock(LastBakeMutex());
    const auto& last = TheLastBake();
    return last && last->SameBake(g, s) ? last : nullptr;
}

void NavMeshTiles::KeepLastBake(std::shared_ptr<const BakedLayers> layers) {
    std::lock_guard lock(LastBakeMutex());
    TheLastBake() = std::move(layers);
}

std::shared_ptr<const NavMeshTiles::BakedLayers> NavMeshTiles::Voxelise(const NavMeshGeometry& g,
                                                                        const NavMeshBuildSettings& s,
                                                                        int tilesX, int tilesZ) {
    auto baked = std::make_shared<BakedLayers>();
    baked->geometry = g;
    baked->settings = s;
    baked->tiles.resize(std::size_t(tilesX * tilesZ));
    baked->meshTiles.resize(baked->tiles.size());
    const std::vector<unsigned char> areas = TriangleAreas(g, s.agentSlope);
    const std::vector<TriangleBounds> bounds = BoundsOf(g);
    const dtTileCacheParams params = CacheParams(g, s, tilesX, tilesZ);
    const int threads = BakeThreads(s, tilesX * tilesZ);
    std::atomic<bool> failed{false};
    RunOnBakeThreads(tilesX * tilesZ, threads, [&] {
        return [&, voxeliser = std::make_shared<TileVoxeliser>(g, areas, bounds, s)](int i) {
            auto& out = baked->tiles[std::size_t(i)];
            if (!voxeliser->Run(i % tilesX, i / tilesX, [&](unsigned char* d, int n) {
                    out.push_back({DtBytes(d), n});
                }))
                failed = true;
            if (threads == 1) return;  // the tile cache builds the mesh tiles itself
            StoredLayers compressor;
            MarkWalkable process;
            auto& meshes = baked->meshTiles[std::size_t(i)];
            meshes.resize(out.size());
            for (std::size_t l = 0; l < out.size(); ++l)
                if (!BuildMeshTile(params, compressor, process, out[l], meshes[l])) meshes[l] = {};
        };
    });
    if (failed) {
        Log::Error("NavMesh: Recast could not voxelise every tile");
        return nullptr;
    }
    KeepLastBake(baked);
    return baked;
}

int NavMeshTiles::polygonCount() const {
    if (!mesh_) return 0;
    int count = 0;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace engine
