// Rays over a city block that Bullet's own rayTest answers wrongly: it reports hits past a box's
// edge (millimetres at a building, decimetres at the long ground slab), names a box far off the
// ray when the ray starts inside another one, and misses a face the ray starts a few millimetres
// in front of; it meets a ball millimetres early. Every answer here is the closed-form one.
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

struct Block {
    const char* name;
    Vector3 center;
    Vector3 size;
    float radius = 0.f;  // a ball of this radius instead of a box
};

struct CityRayCase {
    const char* name;
    std::vector<Block> blocks;
    Vector3 origin;
    Vector3 direction;     // unit
    const char* expected;  // nullptr: no hit within the ray
    float distance;        // metres, when a hit is expected
};

const Block kGround{"Ground", {100.f, -0.5f, 80.f}, {220.f, 1.f, 180.f}};

const CityRayCase kCases[] = {
    {"PassesABuildingsEdgeBy5mm",
     {{"Building", {100.f, 5.09115887f, 48.f}, {2.f, 10.1823177f, 2.f}}},
     {113.135925f, 7.38728476f, 47.7035522f},
     {-0.984284103f, 0.141581431f, 0.105544396f},
     nullptr,
     0.f},
    {"PassesTheGroundSlabsFarEdgeBy15cm",
     {kGround},
     {156.489029f, 1.47290313f, 158.170044f},
     {-0.560207248f, -0.10102541f, 0.822168887f},
     nullptr,
     0.f},
    {"StartsInsideABuildingAndMeetsNothingElse",
     {{"Around", {72.f, 1.f, 120.f}, {2.f, 2.f, 2.f}},
      {"FarBuilding", {68.f, 4.59032154f, 120.f}, {2.f, 9.18064308f, 2.f}}},
     {71.9404602f, 1.42481768f, 119.866211f},
     {-0.70779556f, 0.646119237f, 0.285579056f},
     nullptr,
     0.f},
    {"StartsFourMillimetresBeforeAFace",
     {{"Building", {148.f, 5.25815773f, 60.f}, {2.f, 10.5163155f, 2.f}}},
     {146.997147f, 8.35340214f, 60.732605f},
     {0.711344302f, 0.400153935f, -0.577811599f},
     "Building",
     (147.f - 146.997147f) / 0.711344302f},
    {"StartsFiveMillimetresBeforeAFace",
     {{"Building", {124.f, 5.74414396f, 16.f}, {2.f, 11.4882879f, 2.f}}},
     {122.994873f, 8.77435017f, 16.3511105f},
     {0.198702067f, 0.413319647f, 0.888641834f},
     "Building",
     (123.f - 122.994873f) / 0.198702067f},
    {"MeetsABallAtItsSurface",
     {{"Ball", {138.f, 7.55781364f, 14.f}, {}, 0.4f}},
     {135.734314f, 7.4872818f, 15.4548693f},
     {0.898145676f, -0.0308929738f, -0.438611686f},
     "Ball",
     2.47454446f},
    {"MeetsABallItStartsCloseTo",
     {{"Ball", {10.f, 7.14197397f, 98.f}, {}, 0.4f}},
     {9.90018177f, 7.71831608f, 98.2937469f},
     {-0.0178212281f, -0.610309601f, -0.791962445f},
     "Ball",
     0.316133f},
};

class CityRays : public PhysicsScene, public ::testing::WithParamInterface<CityRayCase> {};

TEST_P(CityRays, HitWhatTheRayReallyMeets) {
    const CityRayCase& c = GetParam();
    for (const Block& b : c.blocks) {
        if (b.radius > 0.f) {  // a ball on a body, as the city's thrown balls are
            GameObject& ball = Object(b.name, b.center);
            ball.AddComponent<SphereCollider>().SetRadius(b.radius);
            ball.AddComponent<Rigidbody>().SetKinematic(true);
        } else {
            StaticBox(b.name, b.center, b.size);
        }
    }
    world.Step();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, 60.f);
    std::vector<RaycastHit> all = Physics::RaycastAll(c.origin, c.direction, 60.f);
    if (!c.expected) {
        EXPECT_FALSE(found) << "reported " << hit.gameObject()->name() << " at " << hit.distance;
        EXPECT_TRUE(all.empty());
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].distance, c.distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Block, CityRays, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
