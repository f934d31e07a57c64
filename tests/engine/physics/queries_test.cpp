/*
 * Checks what physics queries return: rays, line casts, sphere and capsule sweeps, overlaps and
 * closest points. A test places colliders at round coordinates through the scene helpers and
 * compares the hit with a distance worked out by hand, such as a unit box centred at 5 being met
 * at 4.5. Parameterized suites run one body over a table of rows, which vary the layer mask, the
 * trigger setting, the way a collider is moved or the query that ran before. The later tests
 * depend on order: they step the world, change a transform, layer or active state, then query
 * before the next step, because such changes must be visible at once.
 */
#include <array>
#include <set>

#include "PhysicsScene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"

namespace physics_test {
namespace {

class Queries : public PhysicsScene {};

// The boxes are created out of distance order, so the nearest one cannot win by being first or
// last.
TEST_F(Queries, ARayMeetsTheNearestOfSeveralColliders) {
    StaticBox("Far", Vector3(0.f, 0.f, 15.f));
    StaticBox("Near", Vector3(0.f, 0.f, 5.f));
    StaticBox("Middle", Vector3(0.f, 0.f, 10.f));
    // Aside has the smallest z of the four, but it starts at x = 2.5 and the ray runs along x = 0.
    StaticBox("Aside", Vector3(3.f, 0.f, 2.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::Forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The near face is at 4.5, so a reach of 4 stops short. The hit still holds the earlier
    // result, and a miss has to clear it: no collider and an infinite distance.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vec3::Forward, hit, 4.f));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, Physics::kInfinity);
}

struct MaskCase {
    const char* label;
    // Read only when useDefault is false; the default case calls the overload without a mask.
    std::int32_t mask;
    bool useDefault;
    const char* expected;  // nullptr: no hit
};

class RayMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

// Three boxes stand in line at 2, 4 and 6 on different layers. The expected name is therefore the
// nearest box whose layer the mask admits, and a box on a masked-out layer must not block the ray.
TEST_P(RayMasks, MasksChooseTheLayersAndTheDefaultSkipsLayerTwo) {
    StaticBox("IgnoreRaycast", Vector3(0.f, 0.f, 2.f), Vector3(1.f), 2);
    StaticBox("Dynamic", Vector3(0.f, 0.f, 4.f), Vector3(1.f), LayerMask::NameToLayer("Water"));
    StaticBox("Wall", Vector3(0.f, 0.f, 6.f), Vector3(1.f), 0);
    const MaskCase& c = GetParam();
    RaycastHit hit;
    bool found = c.useDefault ? Physics::Raycast(Vector3(0.f), Vec3::Forward, hit)
                              : Physics::Raycast(Vector3(0.f), Vec3::Forward, hit, 100.f, c.mask);
    // The null case leaves here, before expected is compared with a name as a string.
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
}

// "named" admits both Water and Default and expects the nearer of the two, at 4. "unusedLayer"
// sets a bit that none of the three boxes has. The label becomes part of the test's name, so it
// has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    All, RayMasks,
    ::testing::Values(MaskCase{"default", 0, true, "Dynamic"},
                      MaskCase{"all", Physics::kAllLayers, false, "IgnoreRaycast"},
                      MaskCase{"wallOnly", LayerMask::GetMask("Default"), false, "Wall"},
                      MaskCase{"named", LayerMask::GetMask("Water", "Default"), false, "Dynamic"},
                      MaskCase{"none", 0, false, nullptr}, MaskCase{"unusedLayer", 1 << 20, false, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

struct TriggerCase {
    const char* label;
    // The global switch, which decides the outcome only for rows that pass UseGlobal.
    bool global;
    QueryTriggerInteraction interaction;
    const char* expected;
};

class WaterTriggers : public Queries, public ::testing::WithParamInterface<TriggerCase> {};

// The water spans y = -3 to -1 and the top of Bottom is at -3.5. A ray falling from y = 2 meets
// the water after 3 units if triggers count, and otherwise passes through it to Bottom after 5.5.
TEST_P(WaterTriggers, WaterVolumesAreHitOnlyWhenTriggersAreIncluded) {
    TriggerBox("Water", Vector3(0.f, -2.f, 0.f), Vector3(10.f, 2.f, 10.f), LayerMask::NameToLayer("Water"));
    StaticBox("Bottom", Vector3(0.f, -4.f, 0.f), Vector3(10.f, 1.f, 10.f));
    const TriggerCase& c = GetParam();
    Physics::SetQueriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 2.f, 0.f), Vec3::Down, hit, 20.f,
                                 Physics::kDefaultRaycastLayers, c.interaction));
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    // The sphere reaches down to y = -2.5, short of Bottom at -3.5, so the count is 1 with the
    // water and 0 without it.
    EXPECT_EQ(
        Physics::OverlapSphere(Vector3(0.f, -2.f, 0.f), 0.5f, Physics::kDefaultRaycastLayers, c.interaction)
            .size(),
        std::string(c.expected) == "Water" ? 1u : 0u);
}

// The two rows with an explicit interaction set the global switch the opposite way, so they pass
// only if the argument overrides it.
INSTANTIATE_TEST_SUITE_P(
    All, WaterTriggers,
    ::testing::Values(TriggerCase{"globalDefault", true, QueryTriggerInteraction::UseGlobal, "Water"},
                      TriggerCase{"globalOff", false, QueryTriggerInteraction::UseGlobal, "Bottom"},
                      TriggerCase{"ignore", true, QueryTriggerInteraction::Ignore, "Bottom"},
                      TriggerCase{"collide", false, QueryTriggerInteraction::Collide, "Water"}),
    [](const auto& info) { return std::string(info.param.label); });

// Covers the upper half of the mask, where a layer number kept in 16 bits or a mask treated as a
// positive number would fail.
TEST_F(Queries, LayersSixteenToThirtyOneWorkInAQuery) {
    StaticBox("MiniMap", Vector3(0.f, 0.f, 2.f), Vector3(1.f), LayerMask::NameToLayer("MiniMap"));
    StaticBox("Layer23", Vector3(0.f, 0.f, 4.f), Vector3(1.f), 23);
    StaticBox("Layer31", Vector3(0.f, 0.f, 6.f), Vector3(1.f), 31);
    EXPECT_EQ(LayerMask::NameToLayer("MiniMap"), 16);
    EXPECT_EQ(LayerMask::NameToLayer("AmbiantSound"), 17);
    struct Case {
        // Layer 31 is the sign bit, so its mask is negative. It is built as an unsigned value and
        // then converted.
        std::int32_t mask;
        const char* expected;
    };
    // With bits 31 and 23 both set, the box at 4 wins over the one at 6. AmbiantSound is a known
    // layer with no box on it, so its mask finds nothing.
    const Case cases[] = {{LayerMask::GetMask("MiniMap"), "MiniMap"},
                          {1 << 23, "Layer23"},
                          {std::int32_t(1u << 31), "Layer31"},
                          {std::int32_t((1u << 31) | (1u << 23)), "Layer23"},
                          {LayerMask::GetMask("AmbiantSound"), nullptr}};
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Vector3(0.f), Vec3::Forward, hit, 50.f, c.mask);
        EXPECT_EQ(found, c.expected != nullptr) << c.mask;
        // A missed hit has no object to ask for a name, so the name is compared only when a hit
        // was both found and expected.
        if (found && c.expected) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.mask;
        }
    }
}

TEST_F(Queries, AllHitsComeNearestFirstAndABufferKeepsTheNearest) {
    // Created from the farthest, Box4 at 12, to the nearest, Box1 at 3, so creation order is the
    // reverse of the order expected below.
    for (int i = 4; i >= 1; --i) StaticBox("Box" + std::to_string(i), Vector3(0.f, 0.f, 3.f * float(i)));
    std::vector<RaycastHit> all = Physics::RaycastAll(Vector3(0.f), Vec3::Forward, 100.f);
    ASSERT_EQ(all.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(all[std::size_t(i)].gameObject()->name(), "Box" + std::to_string(i + 1));
    std::array<RaycastHit, 2> buffer;
    // Four boxes lie on the ray but the buffer holds two. The count is what was written, and the
    // two kept must be the nearest, not the first ones found.
    ASSERT_EQ(Physics::RaycastNonAlloc(Vector3(0.f), Vec3::Forward, buffer, 100.f), 2);
    EXPECT_EQ(buffer[0].gameObject()->name(), "Box1");
    EXPECT_EQ(buffer[1].gameObject()->name(), "Box2");
    RaycastHit hit;
    // Box1 begins at z = 2.5. A segment ending at 3 enters it, and one ending at 2 stops half a
    // unit short.
    EXPECT_TRUE(Physics::Linecast(Vector3(0.f), Vector3(0.f, 0.f, 3.f), hit));
    EXPECT_FALSE(Physics::Linecast(Vector3(0.f), Vector3(0.f, 0.f, 2.f)));
}

// The hit names two things: the object that holds the collider, and the body above it in the
// hierarchy that the collider belongs to.
TEST_F(Queries, AChildColliderOfABodyIsHitAsPartOfThatBody) {
    GameObject& car = Object("Car", Vector3(0.f, 0.f, 10.f));
    Rigidbody& rb = car.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    GameObject& bumper = world.CreateObject("Bumper", &car.transform());
    // The local offset of -2 under a car at z = 10 puts the bumper's centre at 8 and its front at
    // 7.5, ahead of the car's own front at 9.
    bumper.transform().SetLocalPosition(Vector3(0.f, 0.f, -2.f));
    bumper.AddComponent<BoxCollider>();
    car.AddComponent<BoxCollider>().SetSize(Vector3(2.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::Forward, hit, 50.f));
    EXPECT_EQ(hit.gameObject()->name(), "Bumper");
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // At y = 0.9 the ray passes over the bumper, whose top is at 0.5, but still meets the car's
    // box, which reaches up to 1.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 0.9f, 0.f), Vec3::Forward, hit, 50.f));
    EXPECT_EQ(hit.gameObject()->name(), "Car");
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
}

// The sweeps begin inside Start, which must be left out rather than reported as a hit at distance
// zero.
TEST_F(Queries, SweepsReportTheFirstTouchAndSkipWhatTheStartOverlaps) {
    StaticBox("Start", Vector3(0.f));
    StaticBox("Wall", Vector3(0.f, 0.f, 10.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.f), 0.5f, Vec3::Forward, hit, 50.f));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    // The distance is how far the sphere's centre travels. The wall's face is at 9.5 and the
    // radius is 0.5, so the centre stops at 9.
    EXPECT_NEAR(hit.distance, 9.f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.f, 0.01f);
    // The upright capsule has a radius of 0.25, so it travels to 9.5 - 0.25 = 9.25.
    ASSERT_TRUE(Physics::CapsuleCast(Vector3(0.f, -1.f, 0.f), Vector3(0.f, 1.f, 0.f), 0.25f, Vec3::Forward,
                                     hit, 50.f));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.25f, 0.01f);
    EXPECT_EQ(Physics::SphereCastAll(Vector3(0.f), 0.5f, Vec3::Forward, 50.f).size(), 1u);
    // Start is the only collider this way, and the sphere already overlaps it, so the sweep finds
    // nothing.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0.f), 0.5f, Vec3::Back, hit, 50.f));
}

// A ends at x = 0.5 and B begins at 2.5, so a sphere centred at 1.5 is one unit from both: radius
// 1.1 touches the two and 0.9 touches neither.
TEST_F(Queries, OverlapsFindTheTouchedCollidersOnce) {
    StaticBox("A", Vector3(0.f));
    StaticBox("B", Vector3(3.f, 0.f, 0.f));
    StaticBox("C", Vector3(0.f, 0.f, 6.f), Vector3(1.f), 2);
    // Gathers names into a set so that the comparison does not depend on the order in which an
    // overlap returns its colliders.
    auto names = [](const std::vector<Collider*>& found) {
        std::set<std::string> out;
        for (Collider* c : found) out.insert(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.5f, 0.f, 0.f), 1.1f)),
              (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.5f, 0.f, 0.f), 0.9f)), (std::set<std::string>{}));
    // The vector holds half extents, so the box runs from z = 0 to 6 and reaches both A and C. C
    // is on layer 2, which the default mask leaves out; the next call admits it with all layers.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0.f, 0.f, 3.f), Vector3(0.5f, 0.5f, 3.f))),
              (std::set<std::string>{"A"}));
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0.f, 0.f, 3.f), Vector3(0.5f, 0.5f, 3.f), Identity(),
                                        Physics::kAllLayers)),
              (std::set<std::string>{"A", "C"}));
    EXPECT_EQ(names(Physics::OverlapCapsule(Vector3(0.f, 0.f, 0.f), Vector3(3.f, 0.f, 0.f), 0.2f)),
              (std::set<std::string>{"A", "B"}));
    std::array<Collider*, 1> one{};
    // Two colliders are touched but there is one slot, so the count stops at the size of the
    // buffer.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(1.5f, 0.f, 0.f), 1.1f, one), 1);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(3.f, 0.f, 0.f), 0.1f));
}

TEST_F(Queries, BufferedOverlapsHoldEachTouchedColliderOnceAndDropWhatDoesNotFit) {
    // A is a mesh of two triangles, each of which reports its touch on its own.
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-1.f, 0.f, -1.f}, {1.f, 0.f, -1.f}, {1.f, 0.f, 1.f}, {-1.f, 0.f, 1.f}};
    // The triangles share the diagonal from vertex 0 to vertex 2, which passes through the origin.
    // A query volume around the origin therefore touches both of them.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Object("A", Vector3(0.f)).AddComponent<MeshCollider>().SetMesh(mesh);
    StaticBox("B", Vector3(2.f, 0.f, 0.f));
    StaticBox("C", Vector3(4.f, 0.f, 0.f));
    auto names = [](std::span<Collider*> found) {
        std::set<std::string> out;
        for (Collider* c : found) out.insert(c->gameObject().name());
        return out;
    };
    const Vector3 centre(2.f, 0.f, 0.f);
    // Half extents again: the box covers x = -0.2 to 4.2, which takes in the middle of the mesh
    // and both boxes.
    const Vector3 half(2.2f, 0.2f, 0.2f);
    // One slot more than there are colliders, so a mesh reported once per triangle would show up
    // as a count of 4.
    std::array<Collider*, 4> roomy{};
    const int all = Physics::OverlapBoxNonAlloc(centre, half, roomy);
    EXPECT_EQ(all, 3);
    EXPECT_EQ(names(std::span(roomy).first(std::size_t(all))), (std::set<std::string>{"A", "B", "C"}));
    std::array<Collider*, 2> tight{};
    ASSERT_EQ(Physics::OverlapBoxNonAlloc(centre, half, tight), 2);
    // If A's two touches each took a slot, both entries would be the same collider.
    EXPECT_NE(tight[0], tight[1]);
    // Exactly three slots: a repeated A would push out one of the boxes, and the set of names
    // would then lack it.
    std::array<Collider*, 3> capsule{};
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc(Vector3(0.f), Vector3(4.f, 0.f, 0.f), 0.2f, capsule), 3);
    EXPECT_EQ(names(capsule), (std::set<std::string>{"A", "B", "C"}));
}

// The sphere, capsule and plane keep their default sizes. The expected values rest on a sphere
// radius of 0.5 and a capsule of radius 0.5 whose top is one unit above its centre.
TEST_F(Queries, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    BoxCollider& box = StaticBox("Box", Vector3(10.f, 0.f, 0.f), Vector3(2.f));
    SphereCollider& sphere = Object("Sphere", Vector3(0.f, 10.f, 0.f)).AddComponent<SphereCollider>();
    CapsuleCollider& capsule = Object("Capsule", Vector3(0.f, 0.f, 10.f)).AddComponent<CapsuleCollider>();
    PlaneCollider& plane = Object("Plane", Vector3(0.f, -5.f, 0.f)).AddComponent<PlaneCollider>();
    struct Case {
        const Collider* collider;
        Vector3 query, expected;
    };
    // The box spans 9 to 11 in x and -1 to 1 in y, so (15, 5, 0) is clamped on each axis to (11,
    // 1, 0). A point already inside comes back unchanged. For the plane, inside means anywhere
    // below it, which is why y = -7 stays as it is.
    const Case cases[] = {
        {&box, Vector3(15.f, 0.f, 0.f), Vector3(11.f, 0.f, 0.f)},
        {&box, Vector3(10.5f, 0.f, 0.f), Vector3(10.5f, 0.f, 0.f)},
        {&box, Vector3(15.f, 5.f, 0.f), Vector3(11.f, 1.f, 0.f)},
        {&sphere, Vector3(0.f, 12.f, 0.f), Vector3(0.f, 10.5f, 0.f)},
        {&capsule, Vector3(3.f, 0.5f, 10.f), Vector3(0.5f, 0.5f, 10.f)},
        {&capsule, Vector3(0.f, 5.f, 10.f), Vector3(0.f, 1.f, 10.f)},
        {&plane, Vector3(1.f, 2.f, 3.f), Vector3(1.f, -5.f, 3.f)},
        {&plane, Vector3(1.f, -7.f, 3.f), Vector3(1.f, -7.f, 3.f)},
    };
    for (const Case& c : cases) {
        Vector3 p = Physics::ClosestPoint(c.query, *c.collider);
        EXPECT_NEAR(glm::length(p - c.expected), 0.f, 1e-4f) << c.collider->gameObject().name();
    }
}

TEST_F(Queries, MeshesAndPlanesAreHitWithTheTriangle) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}};
    // With this winding the cross product of the edges from vertex 0 to 2 and from 0 to 1 points
    // to +y, in line with the upward normal expected below.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Object("Terrain", Vector3(0.f, 1.f, 0.f), LayerMask::NameToLayer("Terrain"))
        .AddComponent<MeshCollider>()
        .SetMesh(mesh);
    Object("Ground", Vector3(0.f, -3.f, 0.f)).AddComponent<PlaneCollider>();
    RaycastHit hit;
    // The ray lands at x = 2, z = -1, away from the shared diagonal x = z, so one triangle is
    // clearly the one hit. The mesh lies at y = 1, four units below the start.
    ASSERT_TRUE(Physics::Raycast(Vector3(2.f, 5.f, -1.f), Vec3::Down, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Terrain");
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    // x = 20 is beyond the mesh, which ends at 5, so the ray goes on to the plane at y = -3.
    ASSERT_TRUE(Physics::Raycast(Vector3(20.f, 5.f, 0.f), Vec3::Down, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
}

// Ways a static collider moves between steps; each leaves it centred at (0, 0, 10).
struct StaticMove {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*apply)(Transform& collider, Transform& parent);
};

// The numbers assume the setup of the test below: the parent at (20, 0, 0) and the box at world
// (0, 0, 30), hence local (-20, 0, 30). Setting local z to 10, or moving the parent by -20 in z,
// both bring the box to world z = 10.
const StaticMove kStaticMoves[] = {
    {"OwnPosition", [](Transform& c, Transform&) { c.SetPosition(Vector3(0.f, 0.f, 10.f)); }},
    {"OwnLocalPosition", [](Transform& c, Transform&) { c.SetLocalPosition(Vector3(-20.f, 0.f, 10.f)); }},
    {"ParentPosition", [](Transform&, Transform& p) { p.SetPosition(Vector3(20.f, 0.f, -20.f)); }},
    {"ParentTurn",
     [](Transform& c, Transform& p) {
         c.SetLocalPosition(Vector3(-10.f, 0.f, 0.f));
         p.SetPosition(Vector3(0.f));
         (void)c.position();
         // A quarter turn about y takes the local offset (-10, 0, 0) to (0, 0, 10). The world
         // position was read just before, so a value worked out then must not outlive the turn.
         p.SetLocalRotation(Euler(0.f, 90.f, 0.f));
     }},
};

class StaticMoves : public Queries, public ::testing::WithParamInterface<StaticMove> {};

TEST_P(StaticMoves, AQueryRightAfterTheMoveSeesTheNewPlace) {
    Transform& parent = Object("Parent", Vector3(20.f, 0.f, 0.f)).transform();
    BoxCollider& box = StaticBox("Box", Vector3(0.f, 0.f, 30.f));
    // Attaching to the parent must keep the world place; the ray at z = 30 after the step confirms
    // it.
    box.transform().SetParent(&parent);
    world.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 10.f, 30.f), Vec3::Down, hit));

    GetParam().apply(box.transform(), parent);
    // Checks the transform by itself first, so a wrong position is told apart from a query that
    // has not caught up with the move.
    ASSERT_NEAR(glm::length(box.transform().position() - Vector3(0.f, 0.f, 10.f)), 0.f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 10.f, 10.f), Vec3::Down, hit)) << "no step since the move";
    EXPECT_EQ(hit.collider, &box);
    // The box's top is at y = 0.5, so a ray from y = 10 travels 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 10.f, 30.f), Vec3::Down, hit)) << "gone from the old place";
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.f, 0.f, 10.f), 0.2f).size(), 1u);
    EXPECT_TRUE(Physics::SphereCast(Vector3(0.f, 10.f, 10.f), 0.2f, Vec3::Down, hit));
}

INSTANTIATE_TEST_SUITE_P(Moves, StaticMoves, ::testing::ValuesIn(kStaticMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves that no step has handled yet are followed by a disable and a destroy. The next step has to
// cope with a moved collider that is inactive or gone, while the one that was kept still arrives.
TEST_F(Queries, AColliderMovedAndThenRemovedBeforeTheStepIsSimplyGone) {
    BoxCollider& kept = StaticBox("Kept", Vector3(0.f));
    BoxCollider& disabled = StaticBox("Disabled", Vector3(5.f, 0.f, 0.f));
    BoxCollider& destroyed = StaticBox("Destroyed", Vector3(10.f, 0.f, 0.f));
    world.Step();
    for (BoxCollider* c : {&kept, &disabled, &destroyed})
        c->transform().SetPosition(c->transform().position() + Vector3(0.f, 0.f, 20.f));
    disabled.gameObject().SetActive(false);
    Destroy(destroyed.gameObject());
    // No query runs between the removals and this step, so the step itself is the first to meet
    // the pending moves.
    world.Step();
    world.Step();
    EXPECT_TRUE(Physics::Raycast(Vector3(0.f, 5.f, 20.f), Vec3::Down));
    EXPECT_FALSE(Physics::Raycast(Vector3(5.f, 5.f, 20.f), Vec3::Down));
    EXPECT_FALSE(Physics::Raycast(Vector3(10.f, 5.f, 20.f), Vec3::Down));
    // No step follows. The collider must return at z = 20, where it was moved before it was
    // disabled, and not at the place it last held in a step.
    disabled.gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(5.f, 5.f, 20.f), Vec3::Down)) << "back where its transform is";
}

TEST_F(Queries, ATriggerCarriedByABodyAndARelayeredStaticAreSeenWhereTheyAre) {
    Rigidbody& carrier = Ball("Carrier", Vector3(0.f, 10.f, 0.f));
    carrier.SetUseGravity(false);
    GameObject& sensorObject = world.CreateObject("Sensor", &carrier.transform());
    BoxCollider& sensor = sensorObject.AddComponent<BoxCollider>();
    sensor.SetTrigger(true);
    sensor.SetSize(Vector3(2.f));
    carrier.SetVelocity(Vector3(0.f, 0.f, 5.f));
    world.Step(20);
    float z = carrier.transform().position().z;
    // The sensor reaches one unit either side of the carrier. Past 1.5, a ray at the carrier's z
    // would miss a sensor left behind at the start.
    ASSERT_GT(z, 1.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 20.f, z), Vec3::Down, hit));
    EXPECT_EQ(hit.collider, &sensor) << "the trigger followed the body's steps";
    // The sensor's top is at y = 10 + 1 = 11, nine units below the ray's start and above the ball
    // it surrounds.
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f);

    BoxCollider& wall = StaticBox("Wall", Vector3(30.f, 0.f, 0.f));
    world.Step();
    ASSERT_TRUE(Physics::Raycast(Vector3(30.f, 5.f, 0.f), Vec3::Down));
    wall.gameObject().SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Vector3(30.f, 5.f, 0.f), Vec3::Down)) << "layer 2 is skipped at once";
    // The same ray with all layers still finds the wall, so the miss above came from its new layer
    // and not from its removal.
    EXPECT_TRUE(Physics::Raycast(Vector3(30.f, 5.f, 0.f), Vec3::Down, 100.f, Physics::kAllLayers));
}

// Queries that run between a move and the next step, each of which may leave a moved collider it
// cannot hit for later. Whatever ran before, a query that can hit the collider finds it at its
// new place, and the step after pairs it there.
struct QueryBeforeMove {
    const char* name;
    bool (*earlier)(const Vector3& at);  // run at the moved collider's new place first
};

// The sensor has a layer to itself, so a mask can admit the ball and the wall while leaving the
// sensor out, or the reverse.
constexpr int kSensorLayer = 9;
constexpr int kOtherLayer = 10;

// "None" is the baseline. The next three cannot report the sensor, because of the mask or because
// triggers are ignored; the last one can, so the sensor is then queried twice before the step.
const QueryBeforeMove kEarlierQueries[] = {
    {"None", [](const Vector3&) { return false; }},
    {"RayOnAnotherLayer",
     [](const Vector3& at) {
         return Physics::Raycast(at + Vector3(0.f, 5.f, 0.f), Vec3::Down, 10.f, 1 << kOtherLayer);
     }},
    {"RayIgnoringTriggers",
     [](const Vector3& at) {
         return Physics::Raycast(at + Vector3(0.f, 5.f, 0.f), Vec3::Down, 10.f, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore);
     }},
    {"OverlapOnAnotherLayer",
     [](const Vector3& at) { return Physics::CheckSphere(at, 0.5f, 1 << kOtherLayer); }},
    {"RayThatHitsIt",
     [](const Vector3& at) {
         return Physics::Raycast(at + Vector3(0.f, 5.f, 0.f), Vec3::Down, 10.f, 1 << kSensorLayer);
     }},
};

class MovedBeforeQueries : public Queries, public ::testing::WithParamInterface<QueryBeforeMove> {};

// Counts enter events, so a pairing that is missing and one that is reported twice can both be
// seen.
class Entered : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++count; }
    int count = 0;
};

TEST_P(MovedBeforeQueries, AQueryThatCanHitAMovedColliderSeesItWhereItIsAndTheStepPairsItThere) {
    // A body on another layer that a trigger moved onto must pair with it in the next step.
    Rigidbody& resting = Ball("Resting", Vector3(0.f, 0.f, 20.f));
    // Without gravity the ball is still at z = 20 when the sensor is moved onto it, after a step
    // has already run.
    resting.SetUseGravity(false);
    resting.gameObject().SetLayer(kOtherLayer);
    BoxCollider& sensor = TriggerBox("Sensor", Vector3(0.f), Vector3(2.f), kSensorLayer);
    Entered& entered = sensor.gameObject().AddComponent<Entered>();
    BoxCollider& wall = StaticBox("Wall", Vector3(0.f, 0.f, -20.f), Vector3(1.f), kOtherLayer);
    world.Step();
    ASSERT_EQ(entered.count, 0);

    const Vector3 to(0.f, 0.f, 20.f);
    sensor.transform().SetPosition(to);
    // A second collider moves in the same gap, on the other layer, so the queries by layer have
    // two pending moves to tell apart.
    wall.transform().SetPosition(Vector3(0.f, 0.f, 10.f));
    // The result is ignored. The call matters only for what it may do to the pending moves.
    GetParam().earlier(to);

    RaycastHit hit;
    // The mask leaves out the ball at the same spot. The sensor's top is at y = 1, so the ray from
    // y = 5 travels 4.
    ASSERT_TRUE(Physics::Raycast(to + Vector3(0.f, 5.f, 0.f), Vec3::Down, hit, 10.f, 1 << kSensorLayer));
    EXPECT_EQ(hit.collider, &sensor);
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 5.f, 0.f), Vec3::Down, 10.f, 1 << kSensorLayer))
        << "gone from the old place";
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 5.f, 10.f), Vec3::Down, hit, 10.f, 1 << kOtherLayer));
    EXPECT_EQ(hit.collider, &wall);
    world.Step();
    // Exactly one event is expected, whichever earlier query ran.
    EXPECT_EQ(entered.count, 1) << "the step paired the trigger at its new place";
}

INSTANTIATE_TEST_SUITE_P(Earlier, MovedBeforeQueries, ::testing::ValuesIn(kEarlierQueries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
