#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nav_test
