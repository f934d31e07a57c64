/*
 * Times the bake of the "Game" scene's nav mesh and a path query across it, and sets both beside
 * the same work done straight on Recast and Detour. Each benchmark builds its own City and runs
 * the engine's call in the timed loop. Two of them then run the library calls in a second loop
 * after it, so the comparison adds nothing to the reported time. Their "ratio" is the engine's
 * average over the direct average: 2 means the engine took twice as long.
 */
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "GameScene.h"
#include "content/world/City.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

/// The "Game" scene after its first frame, with its nav mesh baked.
struct City {
    // Members initialise in the order they stand: the mesh needs the world and the world needs the
    // game. The settings are a copy, so changing them has no effect until they are passed to a
    // bake.
    bench_support::GameScene game{1};
    World& world = game.world;
    NavMesh& nav = NavMesh::Of(world);
    NavMeshBuildSettings settings = nav.settings();
};

// Stores tile layers raw, so the direct bake pays for a memcpy and no real compression. Output is
// as long as input, hence maxCompressedSize returns n.
struct Copy final : dtTileCacheCompressor {
    int maxCompressedSize(const int n) override { return n; }
    dtStatus compress(const unsigned char* in, const int n, unsigned char* out, const int,
                      int* outN) override {
        std::memcpy(out, in, std::size_t(n));
        *outN = n;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* in, const int n, unsigned char* out, const int,
                        int* outN) override {
        std::memcpy(out, in, std::size_t(n));
        *outN = n;
        return DT_SUCCESS;
    }
};
struct Flags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* p, unsigned char* areas, unsigned short* flags) override {
        // Detour's default filter passes a polygon only when its flags share a bit with the
        // include mask, so one left at 0 cannot be walked.
        for (int i = 0; i < p->polyCount; ++i) flags[i] = areas[i] ? 1 : 0;
    }
};

/// The same bake written straight on Recast and Detour, on one thread, from triangles already
/// gathered: every tile rasterised whole, split into layers, put in a tile cache and built.
void DirectBake(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    rcContext ctx(false);
    // Rounding goes against the agent. With voxels 0.3 high, a height of 2 needs ceil(6.67) = 7
    // free cells and a climb of 0.4 allows floor(1.33) = 1; the radius rounds up too.
    const int walkableHeight = int(std::ceil(s.agentHeight / s.voxelHeight));
    const int walkableClimb = int(std::floor(s.agentClimb / s.voxelHeight));
    const int walkableRadius = int(std::ceil(s.agentRadius / s.voxelSize));
    const int border = walkableRadius + 3;
    const float tileWorld = float(s.tileSize) * s.voxelSize;
    // Rounded up so a partly covered last tile is still baked: 100 units over tiles of 14.4 give
    // 7.
    const int tx = int(std::ceil((g.boundsMax.x - g.boundsMin.x) / tileWorld));
    const int tz = int(std::ceil((g.boundsMax.z - g.boundsMin.z) / tileWorld));
    // Must start at 0, the null area: marking only sets triangles within the slope limit. Steeper
    // ones keep 0 and are still rasterised, as obstacles.
    std::vector<unsigned char> areas(std::size_t(g.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, s.agentSlope, g.vertices.data(), int(g.vertices.size() / 3),
                            g.triangles.data(), g.triangleCount(), areas.data());
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams mp{};
    dtVcopy(mp.orig, &g.boundsMin.x);
    mp.tileWidth = mp.tileHeight = tileWorld;
    // 12 tile bits and 10 polygon bits leave 10 salt bits in a 32-bit reference, the fewest init
    // accepts; raising either limit makes it fail there.
    mp.maxTiles = 1 << 12;
    mp.maxPolys = 1 << 10;
    mesh->init(&mp);
    dtTileCacheParams tp{};
    dtVcopy(tp.orig, &g.boundsMin.x);
    tp.cs = s.voxelSize;
    tp.ch = s.voxelHeight;
    tp.width = tp.height = s.tileSize;
    tp.walkableHeight = s.agentHeight;
    tp.walkableRadius = s.agentRadius;
    tp.walkableClimb = s.agentClimb;
    tp.maxSimplificationError = s.maxSimplificationError;
    // Each layer takes a cache slot of its own, so this allows eight layers a tile on average.
    tp.maxTiles = tx * tz * 8;
    tp.maxObstacles = 16;
    // The cache keeps pointers to these three, so they have to outlive it; it is freed before the
    // function returns.
    dtTileCacheAlloc alloc;
    Copy copy;
    Flags flags;
    dtTileCache* cache = dtAllocTileCache();
    cache->init(&tp, &alloc, &copy, &flags);
    for (int z = 0; z < tz; ++z)
        for (int x = 0; x < tx; ++x) {
            // The tile is rasterised with a border on each side, so erosion and the filters see
            // the neighbours' geometry at its edges. A tile of 48 cells with a radius of 2 has a
            // border of 5 and a grid of 58; the layer step cuts it back to 48.
            const int w = s.tileSize + 2 * border;
            float bmin[3] = {g.boundsMin.x + float(x) * tileWorld - float(border) * s.voxelSize,
                             g.boundsMin.y,
                             g.boundsMin.z + float(z) * tileWorld - float(border) * s.voxelSize};
            float bmax[3] = {bmin[0] + float(w) * s.voxelSize, g.boundsMax.y,
                             bmin[2] + float(w) * s.voxelSize};
            rcHeightfield* hf = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            rcCreateHeightfield(&ctx, *hf, w, w, bmin, bmax, s.voxelSize, s.voxelHeight);
            rcRasterizeTriangles(&ctx, g.vertices.data(), int(g.vertices.size() / 3), g.triangles.data(),
                                 areas.data(), g.triangleCount(), *hf, walkableClimb);
            // This filter goes first because it can make spans walkable again, where a low step
            // sits on walkable ground. The two after it only clear spans, and running it later
            // could undo their work.
            rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);
            rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf);
            rcErodeWalkableArea(&ctx, walkableRadius, *chf);
            rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset);
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& l = lset->layers[i];
                dtTileCacheLayerHeader h{};
                h.magic = DT_TILECACHE_MAGIC;
                h.version = DT_TILECACHE_VERSION;
                h.tx = x, h.ty = z, h.tlayer = i;
                dtVcopy(h.bmin, l.bmin);
                dtVcopy(h.bmax, l.bmax);
                // The header holds these in bytes, so a tile can be at most 255 cells wide.
                h.width = (unsigned char)l.width, h.height = (unsigned char)l.height;
                h.minx = (unsigned char)l.minx, h.maxx = (unsigned char)l.maxx;
                h.miny = (unsigned char)l.miny, h.maxy = (unsigned char)l.maxy;
                h.hmin = (unsigned short)l.hmin, h.hmax = (unsigned short)l.hmax;
                unsigned char* data = nullptr;
                int size = 0;
                dtBuildTileCacheLayer(&copy, &h, l.heights, l.areas, l.cons, &data, &size);
                // On success the cache owns the data and frees it; on failure ownership stays
                // here.
                if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                    dtFree(data);
            }
            // Runs once the column's layers are all in the cache, since it builds a mesh tile from
            // each layer found there.
            cache->buildNavMeshTilesAt(x, z, mesh);
            rcFreeHeightfieldLayerSet(lset);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightField(hf);
        }
    benchmark::DoNotOptimize(mesh);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The "Game" scene's bake (gathering the colliders included), with `range(0)` threads (0: one a
// core). "ratio" is its time over the same bake done straight on Recast/Detour on one thread.
void BM_NavBakeGameScene(benchmark::State& state) {
    City city;
    city.settings.bakeThreads = int(state.range(0));
    double ours = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        city.nav.Bake(city.settings);
        ours += Seconds(Clock::now() - t0);
    }
    // Gathered before the clock starts, so the direct time leaves out collecting the colliders
    // while the engine's time includes it.
    const NavMeshGeometry g = NavMeshGeometry::FromStaticColliders(city.world, city.settings);
    const auto t0 = Clock::now();
    constexpr int kDirect = 3;
    for (int i = 0; i < kDirect; ++i) DirectBake(g, city.settings);
    const double direct = Seconds(Clock::now() - t0) / kDirect;
    state.counters["direct_ms"] = direct * 1e3;
    state.counters["ratio"] = ours / double(state.iterations()) / direct;
    state.counters["polygons"] = city.nav.polygonCount();
}
// Real time is used because the main thread's CPU time would miss work done on the bake's other
// threads.
BENCHMARK(BM_NavBakeGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The first bake of the city in a process, as a match's start pays it: from fresh voxels (a bake
// of other settings, untimed, drops the kept ones), with `range(0)` threads (0: one a core).
void BM_NavBakeGameSceneFresh(benchmark::State& state) {
    City city;
    city.settings.bakeThreads = int(state.range(0));
    NavMeshBuildSettings other = city.settings;
    // Doubling the voxel height is enough to make the untimed bake differ from the timed one. The
    // timed bake comes last, so "polygons" counts its mesh.
    other.voxelHeight *= 2.f;
    for (auto _ : state) {
        state.PauseTiming();
        city.nav.Bake(other);
        state.ResumeTiming();
        city.nav.Bake(city.settings);
    }
    state.counters["polygons"] = city.nav.polygonCount();
}
BENCHMARK(BM_NavBakeGameSceneFresh)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// A path from the city's south-west street corner to the north-east one. "ratio" is its time
// over the same query (two nearest polygons, A*, corners) made straight on Detour.
void BM_NavPathAcrossTheCity(benchmark::State& state) {
    City city;
    const float edge = content::CityLayout::HalfExtent;
    const Vector3 from{-edge, 0.f, -edge}, to{edge, 0.f, edge};
    NavMeshPath path;
    double ours = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        city.nav.CalculatePath(from, to, path);
        ours += Seconds(Clock::now() - t0);
    }
    dtNavMeshQuery& q = *city.nav.query();
    const dtQueryFilter& filter = city.nav.filter();
    // The start is snapped within the agent's extents and the goal within the mesh's own target
    // extents.
    const Vector3 near = city.nav.AgentSearchExtents(), far = city.nav.targetSearchExtents;
    std::vector<dtPolyRef> polys(4096);
    std::vector<float> corners(512 * 3);
    constexpr int kDirect = 2000;
    const auto t0 = Clock::now();
    for (int i = 0; i < kDirect; ++i) {
        // If no polygon is in reach, the reference stays 0 and the later calls return early with
        // no corners, which would make the direct time too short to compare.
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        int n = 0, m = 0;
        q.findNearestPoly(&from.x, &near.x, &filter, &a, pa);
        q.findNearestPoly(&to.x, &far.x, &filter, &b, pb);
        q.findPath(a, b, pa, pb, &filter, polys.data(), &n, 4096);
        q.findStraightPath(pa, pb, polys.data(), n, corners.data(), nullptr, nullptr, &m, 512);
        benchmark::DoNotOptimize(m);
    }
    const double direct = Seconds(Clock::now() - t0) / kDirect;
    state.counters["direct_us"] = direct * 1e6;
    state.counters["ratio"] = ours / double(state.iterations()) / direct;
    state.counters["corners"] = double(path.corners.size());
    // Taken from the last timed query; 0 means the path did not fully reach the goal, so its time
    // covers a different search.
    state.counters["complete"] = path.status == NavMeshPathStatus::PathComplete ? 1 : 0;
}
BENCHMARK(BM_NavPathAcrossTheCity)->Unit(benchmark::kMicrosecond);

}  // namespace
