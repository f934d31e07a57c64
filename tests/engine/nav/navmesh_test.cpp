#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "NavScene.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/LogCapture.h"

namespace nav_test {
namespace {

/// Horizontal distance from `p` to the footprint of the box centred on `center` with half
/// extents `half`.
float DistanceToFootprint(const Vector3& p, const Vector3& center, const Vector2& half) {
    const float dx = std::max(std::abs(p.x - center.x) - half.x, 0.f);
    const float dz = std::max(std::abs(p.z - center.z) - half.y, 0.f);
    return std::hypot(dx, dz);
}

// A floor with a wall across x = 0 that leaves a way round at both ends (|z| > 15), and a
// building 6 x 10 x 6 standing at (10, -10).
class WalledFloor : public NavScene {
  protected:
    void SetUp() override {
        Floor();
        WallAcrossX(-15.f, 15.f);
        Box("Building", {10.f, 0.f, -10.f}, {6.f, 10.f, 6.f});
        ASSERT_TRUE(Bake());
    }
    const Vector3 start{-5.f, 0.f, 0.f};
};

struct PathCase {
    std::string name;
    Vector3 target;
    NavMeshPathStatus status;
    /// Expected path length, or a negative number when the length is not the point.
    float length;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class PathTo : public WalledFloor, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTo, HasTheStatusAndLengthOfItsTarget) {
    const PathCase& c = GetParam();
    testing_support::LogCapture log;
    NavMeshPath path;
    const bool found = nav().CalculatePath(start, c.target, path);
    EXPECT_EQ(path.status, c.status);
    EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid);
    if (c.status == NavMeshPathStatus::PathInvalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().x, start.x, 0.3f);
    EXPECT_NEAR(path.corners.front().z, start.z, 0.3f);
    if (c.length >= 0.f) {
        EXPECT_NEAR(path.Length(), c.length, 0.8f);
    }
    if (c.status == NavMeshPathStatus::PathComplete) {
        EXPECT_NEAR(path.corners.back().x, c.target.x, 0.3f);
        EXPECT_NEAR(path.corners.back().z, c.target.z, 0.3f);
    }
}

// Round the wall's end: (-5, 0) to (-1, ±15.5), across to (1, ±15.5), down to (5, 0).
const float kRoundTheWall = 2.f * std::hypot(4.f, 15.5f) + 2.f;

INSTANTIATE_TEST_SUITE_P(
    Targets, PathTo,
    ::testing::Values(PathCase{"SameSide", {-5.f, 0.f, 8.f}, NavMeshPathStatus::PathComplete, 8.f},
                      PathCase{
                          "RoundTheWall", {5.f, 0.f, 0.f}, NavMeshPathStatus::PathComplete, kRoundTheWall},
                      PathCase{"AboveTheFloor", {-5.f, 1.f, -6.f}, NavMeshPathStatus::PathComplete, 6.f},
                      PathCase{"InsideABuilding", {10.f, 0.5f, -10.f}, NavMeshPathStatus::PathPartial, -1.f},
                      PathCase{"FarOffTheMesh", {200.f, 0.f, 200.f}, NavMeshPathStatus::PathInvalid, -1.f},
                      PathCase{"FarBelowTheFloor", {-5.f, -30.f, 0.f}, NavMeshPathStatus::PathInvalid, -1.f},
                      PathCase{"NotANumber",
                               {std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f},
                               NavMeshPathStatus::PathInvalid,
                               -1.f}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST_F(WalledFloor, PathIntoABuildingEndsBesideItsWall) {
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath(start, {10.f, 0.5f, -10.f}, path));
    ASSERT_EQ(path.status, NavMeshPathStatus::PathPartial);
    const float off = DistanceToFootprint(path.corners.back(), {10.f, 0.f, -10.f}, {3.f, 3.f});
    EXPECT_GT(off, 0.f);
    EXPECT_LT(off, 1.2f);
    EXPECT_NEAR(path.corners.back().y, 0.f, 0.3f);
}

TEST_F(WalledFloor, NotANumberIsLoggedAndFindsNothing) {
    testing_support::LogCapture log;
    NavMeshPath path;
    EXPECT_FALSE(
        nav().CalculatePath({0.f, std::numeric_limits<float>::infinity(), 0.f}, {5.f, 0.f, 0.f}, path));
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({std::nanf(""), 0.f, 0.f}, hit, 5.f));
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("not a point"));
}

TEST_F(WalledFloor, SamplePositionFindsTheFloorWithinReach) {
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition({-5.f, 0.8f, 5.f}, hit, 2.f));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.f, 0.25f);
    EXPECT_NEAR(hit.position.x, -5.f, 0.01f);
    EXPECT_NEAR(hit.distance, 0.8f, 0.25f);
    EXPECT_FALSE(nav().SamplePosition({-5.f, 5.f, 5.f}, hit, 2.f));
    EXPECT_FALSE(hit.hit);
    // The wall itself is 3 high: its top is walkable, the floor under it is not.
    ASSERT_TRUE(nav().SamplePosition({0.f, 1.f, 0.f}, hit, 3.f));
    EXPECT_GT(std::abs(hit.position.x), 0.5f);
}

TEST_F(NavScene, WithoutAMeshQueriesFailAndSayWhy) {
    testing_support::LogCapture log;
    NavMeshPath path;
    path.status = NavMeshPathStatus::PathComplete;
    EXPECT_FALSE(nav().CalculatePath({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({0.f, 0.f, 0.f}, hit, 10.f));
    EXPECT_TRUE(log.Contains("no nav mesh"));
    EXPECT_FALSE(Bake());  // nothing to bake
    EXPECT_TRUE(log.Contains("no static collider"));
    EXPECT_FALSE(nav().hasMesh());
}

TEST_F(NavScene, TriggersBodiesAndOtherLayersAreNotBaked) {
    Floor();
    // A trigger, a body and a box on a layer left out: none of them blocks the way along z = 0.
    Box("Trigger", {0.f, 0.f, 0.f}, {2.f, 2.f, 30.f}).SetTrigger(true);
    Box("Crate", {3.f, 0.f, 0.f}, {2.f, 2.f, 30.f}).gameObject().AddComponent<Rigidbody>();
    Box("Decor", {-3.f, 0.f, 0.f}, {2.f, 2.f, 30.f}).gameObject().SetLayer(5);
    NavMeshBuildSettings settings;
    settings.layerMask = ~(1 << 5);
    ASSERT_TRUE(nav().Bake(settings));
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.Length(), 16.f, 0.3f);
}

TEST_F(NavScene, APlaneIsBoundedGroundAndNotWalkableLayersOnlyBlock) {
    GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<PlaneCollider>();
    Box("Kiosk", {0.f, 0.f, 0.f}, {4.f, 3.f, 4.f}).gameObject().SetLayer(4);
    NavMeshBuildSettings settings;
    settings.planeHalfExtent = 20.f;
    NavMeshHit roof;
    ASSERT_TRUE(nav().Bake(settings));
    EXPECT_TRUE(nav().SamplePosition({0.f, 3.1f, 0.f}, roof, 0.5f));

    settings.notWalkableLayerMask = 1 << 4;
    ASSERT_TRUE(nav().Bake(settings));
    EXPECT_FALSE(nav().SamplePosition({0.f, 3.1f, 0.f}, roof, 0.5f));
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-18.f, 0.f, 0.f}, {18.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.Length(), 36.f);                                                // round the kiosk
    EXPECT_FALSE(nav().CalculatePath({-18.f, 0.f, 0.f}, {40.f, 0.f, 0.f}, path));  // past the plane's edge
}

// A bake of the same geometry takes the voxel layers of the last one; one after anything changed
// must show the change, not the mesh baked before it.
class Rebake;
struct RebakeCase {
    std::string name;
    /// The scene, then the change made before the second bake (to the scene or the settings).
    std::function<void(Rebake&, NavMeshBuildSettings&)> build, change;
    NavMeshPathStatus before, after;
    friend void PrintTo(const RebakeCase& c, std::ostream* os) { *os << c.name; }
};

class Rebake : public NavScene, public ::testing::WithParamInterface<RebakeCase> {
  public:
    using NavScene::Box;
    using NavScene::Floor;
    NavMeshPathStatus Across(const NavMeshBuildSettings& settings) {
        EXPECT_TRUE(nav().Bake(settings));
        NavMeshPath path;
        nav().CalculatePath({-8.f, 0.f, -6.f}, {8.f, 0.f, -6.f}, path);
        return path.status;
    }
};

TEST_P(Rebake, AfterAChangeShowsTheChangeAndTheSameSceneBakesTheSameMesh) {
    NavMeshBuildSettings settings;
    GetParam().build(*this, settings);
    EXPECT_EQ(Across(settings), GetParam().before);
    const int tiles = nav().tileCount(), polygons = nav().polygonCount();
    EXPECT_EQ(Across(settings), GetParam().before);  // the same again, from the kept layers
    EXPECT_EQ(nav().tileCount(), tiles);
    EXPECT_EQ(nav().polygonCount(), polygons);
    GetParam().change(*this, settings);
    EXPECT_EQ(Across(settings), GetParam().after);
}

const RebakeCase kRebakes[] = {
    {"MovedPlug",
     [](Rebake& s, NavMeshBuildSettings&) {
         s.Floor();
         s.Box("South", {0.f, 0.f, -11.5f}, {1.f, 3.f, 20.f});
         s.Box("North", {0.f, 0.f, 11.5f}, {1.f, 3.f, 20.f});
         s.Box("Plug", {0.f, 0.f, 0.f}, {1.f, 3.f, 4.f});
     },
     [](Rebake&, NavMeshBuildSettings&) {
         // Pushed into the south wall, the plug opens the gap; the baked geometry keeps its
         // bounds and its triangles, only some corners move.
         GameObject* plug = World::Current().Find("Plug");
         ASSERT_NE(plug, nullptr);
         plug->transform().SetPosition(plug->transform().position() + Vector3(0.f, 0.f, -8.f));
     },
     NavMeshPathStatus::PathPartial, NavMeshPathStatus::PathComplete},
    {"WiderAgent",
     [](Rebake& s, NavMeshBuildSettings&) {
         s.Floor();
         s.Box("South", {0.f, 0.f, -11.5f}, {1.f, 3.f, 20.f});
         s.Box("North", {0.f, 0.f, 11.5f}, {1.f, 3.f, 20.f});
     },
     // The gap of 3 m between the walls lets through an agent of 0.5 m, not one of 2 m.
     [](Rebake&, NavMeshBuildSettings& settings) { settings.agentRadius = 2.f; },
     NavMeshPathStatus::PathComplete, NavMeshPathStatus::PathPartial},
};

INSTANTIATE_TEST_SUITE_P(Changes, Rebake, ::testing::ValuesIn(kRebakes),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nav_test
