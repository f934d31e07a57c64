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

/// The voxel layers of the last bake in this process, with what they were baked from. A match
/// loads the same city again and again (and every test of it does): its layers are the costly
/// part of a bake and depend on nothing else, so a bake of the very same geometry takes them.
struct LastBake {
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    /// Per tile, its layers as the voxeliser packed them.
    std::vector<std::vector<std::vector<unsigned char>>> tiles;
};

std::mutex& LastBakeMutex() {
    static std::mutex mutex;
    return mutex;
}

LastBake& TheLastBake() {
    static LastBake last;
    return last;
}

auto VoxelKey(const NavMeshBuildSettings& s) {
    return std::tie(s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.voxelSize, s.voxelHeight,
                    s.tileSize, s.minRegionArea, s.mergeRegionArea, s.maxSimplificationError,
                    s.maxEdgeLength);
}

bool SameBake(const LastBake& last, const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    return !last.tiles.empty() && VoxelKey(last.settings) == VoxelKey(s) &&
           last.geometry.boundsMin == g.boundsMin && last.geometry.boundsMax == g.boundsMax &&
           last.geometry.vertices == g.vertices && last.geometry.triangles == g.triangles &&
           last.geometry.walkable == g.walkable;
}

}  // namespace

/// What one tile's voxelisation leaves: its layers, ready for the tile cache.
struct NavMeshTiles::TileLayers {
    struct Blob {
        unsigned char* data = nullptr;
        int size = 0;
    };
    std::vector<Blob> layers;
    TileLayers() = default;
    TileLayers(const TileLayers&) = delete;
    TileLayers& operator=(const TileLayers&) = delete;
    ~TileLayers() { Release(); }
    void Release() {
        for (Blob& b : layers) dtFree(b.data);
        layers.clear();
    }
};

namespace {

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
    std::vector<TileLayers> tiles(std::size_t(tilesX * tilesZ));
    if (!TakeLastBake(g, s, tiles) && !Voxelise(g, s, tilesX, tilesZ, tiles)) {
        Free();
        return false;
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (TileLayers::Blob& blob : tiles[i].layers) {
            if (dtStatusFailed(cache_->addTile(blob.data, blob.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                continue;  // stays ours, freed with the rest
            }
            blob.data = nullptr;  // the cache owns it now
        }
        if (!tiles[i].layers.empty()) {
            cache_->buildNavMeshTilesAt(int(i) % tilesX, int(i) / tilesX, mesh_);
            ++tileCount_;
        }
    }
    return true;
}

bool NavMeshTiles::TakeLastBake(const NavMeshGeometry& g, const NavMeshBuildSettings& s,
                                std::vector<TileLayers>& tiles) {
    std::lock_guard lock(LastBakeMutex());
    const LastBake& last = TheLastBake();
    if (!SameBake(last, g, s) || last.tiles.size() != tiles.size()) return false;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (const auto& layer : last.tiles[i]) {
            auto* data = static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM));
            if (!data) {
                for (TileLayers& tile : tiles) tile.Release();
                return false;
            }
            std::memcpy(data, layer.data(), layer.size());
            tiles[i].layers.push_back({data, int(layer.size())});
        }
    }
    return true;
}

void NavMeshTiles::KeepLastBake(const NavMeshGeometry& g, const NavMeshBuildSettings& s,
                                const std::vector<TileLayers>& tiles) {
    std::lock_guard lock(LastBakeMutex());
    LastBake& last = TheLastBake();
    last.geometry = g;
    last.settings = s;
    last.tiles.assign(tiles.size(), {});
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (const TileLayers::Blob& blob : tiles[i].layers)
            last.tiles[i].emplace_back(blob.data, blob.data + blob.size);
}

bool NavMeshTiles::Voxelise(const NavMeshGeometry& g, const NavMeshBuildSettings& s, int tilesX, int tilesZ,
                            std::vector<TileLayers>& tiles) {
    const std::vector<unsigned char> areas = TriangleAreas(g, s.agentSlope);
    const std::vector<TriangleBounds> bounds = BoundsOf(g);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        TileVoxeliser voxeliser(g, areas, bounds, s);
        for (int i = next++; i < tilesX * tilesZ; i = next++) {
            auto& out = tiles[std::size_t(i)].layers;
            if (!voxeliser.Run(i % tilesX, i / tilesX, [&](unsigned char* d, int n) {
                    out.push_back({d, n});
                }))
                failed = true;
        }
    };
    int threads = s.bakeThreads > 0 ? s.bakeThreads
                                    : int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::min(threads, tilesX * tilesZ);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (failed) {
        Log::Error("NavMesh: Recast could not voxelise every tile");
        return false;
    }
    KeepLastBake(g, s, tiles);
    return true;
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
