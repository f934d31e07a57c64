#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "content/Scenes.h"
#include "content/world/City.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavMesh.h"
#include "support/CityScene.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"

namespace nav_test {
namespace {

using content::CityLayout;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// The "Game" scene after its first frame, when the city's nav mesh is baked.
struct CityNavigation : ::testing::Test, testing_support::GameScene {
    void SetUp() override {
        content::RegisterScenes(world.sceneRegistry());
        testing_support::LoadCityWithoutMatch(world);
        world.Step();
    }
    /// A point on the street between block cells, `line` streets from the west or south edge.
    static float Street(int line) { return -CityLayout::HalfExtent + float(line) * CityLayout::CellPitch; }
};

TEST_F(CityNavigation, BakesAtLoadAndAPathCrossesTheCity) {
    NavMesh& nav = NavMesh::Of(world);
    ASSERT_TRUE(nav.hasMesh());
    EXPECT_GT(nav.polygonCount(), 100);
    const Vector3 southWest{Street(0), 0.f, Street(0)}, northEast{Street(8), 0.f, Street(8)};
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(southWest, northEast, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Along the streets: no shorter than the diagonal, no longer than going round two sides.
    const float diagonal = glm::distance(southWest, northEast);
    EXPECT_GE(path.Length(), diagonal - 0.5f);
    EXPECT_LE(path.Length(), 2.f * 8.f * CityLayout::CellPitch + 1.f);
}

TEST_F(CityNavigation, TheLakeIsNoWayAcross) {
    // From a street into the middle of the lake: its bed lies below walls no agent climbs.
    const float lakeX = Street(CityLayout::LakeCellX + 1), lakeZ = Street(CityLayout::LakeCellZ + 1);
    NavMeshPath path;
    NavMesh::Of(world).CalculatePath({Street(0), 0.f, Street(0)}, {lakeX, CityLayout::LakeBedHeight, lakeZ},
                                     path);
    EXPECT_NE(path.status, NavMeshPathStatus::PathComplete);
}

// A second bake of the same city takes the layers the first one voxelised: it must give the mesh a
// bake from scratch gives, polygon for polygon and path for path.
TEST_F(CityNavigation, BakingTheSameCityAgainGivesTheSameMesh) {
    NavMesh& nav = NavMesh::Of(world);
    const engine::NavMeshBuildSettings settings = nav.settings();
    auto lengths = [&] {
        std::vector<float> out;
        for (const auto& [from, to] : {std::pair{0, 8}, std::pair{2, 7}, std::pair{8, 1}}) {
            NavMeshPath path;
            nav.CalculatePath({Street(from), 0.f, Street(to)}, {Street(to), 0.f, Street(from)}, path);
            out.push_back(path.Length());
        }
        return out;
    };
    const std::vector<float> first = lengths();
    const int tiles = nav.tileCount(), polygons = nav.polygonCount();
    ASSERT_TRUE(nav.Bake(settings));
    EXPECT_EQ(nav.tileCount(), tiles);
    EXPECT_EQ(nav.polygonCount(), polygons);
    EXPECT_EQ(lengths(), first);
    engine::NavMeshBuildSettings other = settings;
    other.voxelHeight *= 2.f;
    ASSERT_TRUE(nav.Bake(other));
    ASSERT_TRUE(nav.Bake(settings));  // from scratch: the last bake was of other settings
    EXPECT_EQ(nav.tileCount(), tiles);
    EXPECT_EQ(nav.polygonCount(), polygons);
    EXPECT_EQ(lengths(), first);
}

/// Every tile of the mesh: its ref and its bytes, in the mesh's own tile order.
std::vector<std::pair<dtTileRef, std::vector<unsigned char>>> MeshTiles(const NavMesh& nav) {
    std::vector<std::pair<dtTileRef, std::vector<unsigned char>>> out;
    const dtNavMesh* mesh = nav.query() ? nav.query()->getAttachedNavMesh() : nullptr;
    if (!mesh) return out;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        out.emplace_back(mesh->getTileRef(tile),
                         std::vector<unsigned char>(tile->data, tile->data + tile->dataSize));
    }
    return out;
}

// Baked on several threads, the city's mesh is the one a single thread bakes, byte for byte and
// ref for ref (paths and carved obstacles name polygons by those refs), from fresh voxels and from
// kept ones alike.
TEST_F(CityNavigation, BakedOnSeveralThreadsTheMeshIsTheOneOneThreadBakes) {
    NavMesh& nav = NavMesh::Of(world);
    engine::NavMeshBuildSettings serial = nav.settings(), parallel = nav.settings(), other = nav.settings();
    serial.bakeThreads = 1;
    parallel.bakeThreads = 4;
    other.voxelHeight *= 2.f;
    ASSERT_TRUE(nav.Bake(other));  // drops the kept voxels of the load's bake
    ASSERT_TRUE(nav.Bake(serial));
    const auto expected = MeshTiles(nav);
    ASSERT_GT(expected.size(), 100u);
    ASSERT_TRUE(nav.Bake(parallel));
    EXPECT_TRUE(MeshTiles(nav) == expected) << "from the voxels one thread kept";
    ASSERT_TRUE(nav.Bake(other));
    ASSERT_TRUE(nav.Bake(parallel));
    EXPECT_TRUE(MeshTiles(nav) == expected) << "from fresh voxels";
    ASSERT_TRUE(nav.Bake(parallel));
    EXPECT_TRUE(MeshTiles(nav) == expected) << "from the kept voxels";
}

}  // namespace
}  // namespace nav_test
