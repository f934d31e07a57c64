// Queries against the city's long thin boxes (ground slabs, kerbs): hits must be exact to the
// millimetre however long the box is.
#include <cmath>
#include <string>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

/// A box, how it is held, and a query with the distance it must report.
struct LongBoxCase {
    const char* name;
    Vector3 size;
    Vector3 center;
    float yawDegrees;
    bool onKinematicBody;  // part of a body's compound rather than a static collider
    Vector3 origin;
    Vector3 direction;
    float expected;  // metres along the unit direction
    Vector3 face;    // outward normal of the face the ray meets
};

const LongBoxCase kCases[] = {
    {"GroundFarCorner",
     {1000.f, 1.f, 1000.f},
     {0.f, -0.5f, 0.f},
     0.f,
     false,
     {480.f, 10.f, -490.f},
     {0, -1, 0},
     10.f,
     {0, 1, 0}},
    {"GroundCentre",
     {1000.f, 1.f, 1000.f},
     {0.f, -0.5f, 0.f},
     0.f,
     false,
     {0.f, 2.f, 0.f},
     {0, -1, 0},
     2.f,
     {0, 1, 0}},
    {"GroundFromBelow",
     {1000.f, 1.f, 1000.f},
     {0.f, -0.5f, 0.f},
     0.f,
     false,
     {-300.f, -5.f, 200.f},
     {0, 1, 0},
     4.f,
     {0, -1, 0}},
    {"GroundGrazing",
     {1000.f, 1.f, 1000.f},
     {0.f, -0.5f, 0.f},
     0.f,
     false,
     {-499.f, 1.f, 3.f},
     {1.f, -0.01f, 0.f},
     100.005f,
     {0, 1, 0}},
    {"KerbTop",
     {400.f, 0.2f, 0.3f},
     {0.f, 0.1f, 0.f},
     0.f,
     false,
     {190.f, 3.f, 0.1f},
     {0, -1, 0},
     2.8f,
     {0, 1, 0}},
    {"KerbSide",
     {400.f, 0.2f, 0.3f},
     {0.f, 0.1f, 0.f},
     0.f,
     false,
     {-150.f, 0.1f, -5.f},
     {0, 0, 1},
     4.85f,
     {0, 0, -1}},
    {"KerbEnd",
     {400.f, 0.2f, 0.3f},
     {0.f, 0.1f, 0.f},
     0.f,
     false,
     {230.f, 0.1f, 0.f},
     {-1, 0, 0},
     30.f,
     {1, 0, 0}},
    {"TurnedKerb",
     {400.f, 0.2f, 0.3f},
     {0.f, 0.1f, 0.f},
     45.f,
     false,
     {120.f, 1.f, -120.f},
     {0, -1, 0},
     0.8f,
     {0, 1, 0}},
    {"KerbOfABody",
     {400.f, 0.2f, 0.3f},
     {0.f, 0.1f, 0.f},
     0.f,
     true,
     {-170.f, 3.f, 0.f},
     {0, -1, 0},
     2.8f,
     {0, 1, 0}},
    {"GroundOfABody",
     {1000.f, 1.f, 1000.f},
     {0.f, -0.5f, 0.f},
     0.f,
     true,
     {495.f, 6.f, 495.f},
     {0, -1, 0},
     6.f,
     {0, 1, 0}},
};

class LongBoxes : public PhysicsScene, public ::testing::WithParamInterface<LongBoxCase> {
  protected:
    BoxCollider& Place() {
        const LongBoxCase& c = GetParam();
        GameObject& go = Object("Box", c.center);
        go.transform().SetRotation(Euler(0.f, c.yawDegrees, 0.f));
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.SetSize(c.size);
        if (c.onKinematicBody) go.AddComponent<Rigidbody>().SetKinematic(true);
        return box;
    }
};

TEST_P(LongBoxes, ARayHitsAtTheExactDistance) {
    const LongBoxCase& c = GetParam();
    BoxCollider& box = Place();
    Vector3 unit = glm::normalize(c.direction);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, unit, hit, 2000.f));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, c.expected, 1e-3f);
    Vector3 expectedPoint = c.origin + unit * c.expected;
    EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.f, 2e-3f);
    EXPECT_LT(glm::dot(hit.normal, unit), 0.f) << "the normal faces the ray";
    EXPECT_NEAR(glm::length(hit.normal), 1.f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(c.origin, unit, 2000.f).size(), 1u);
    EXPECT_FALSE(Physics::Raycast(c.origin, unit, hit, c.expected - 0.01f)) << "nothing before the surface";
}

TEST_P(LongBoxes, SphereAndCapsuleSweepsTouchAtTheExactDistance) {
    const LongBoxCase& c = GetParam();
    BoxCollider& box = Place();
    Vector3 unit = glm::normalize(c.direction);
    constexpr float kRadius = 0.05f;
    // Start where the sphere's front is where the ray started: the sphere touches the face when
    // its centre is one radius off it, which at a slant comes a little before the ray's hit.
    Vector3 start = c.origin - unit * kRadius;
    float expected = c.expected + kRadius - kRadius / std::abs(glm::dot(unit, c.face));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(start, kRadius, unit, hit, 2000.f));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, expected, 5e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, c.face), 1.f, 1e-3f);
    Vector3 side = glm::normalize(glm::cross(unit, std::abs(unit.y) > 0.9f ? Vec3::Right : Vec3::Up));
    ASSERT_TRUE(Physics::CapsuleCast(start - side * 0.02f, start + side * 0.02f, kRadius, unit, hit, 2000.f));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, expected, 5e-3f);

    Vector3 inside = c.origin + unit * (c.expected + 0.2f);
    EXPECT_FALSE(Physics::SphereCast(inside, kRadius, unit, hit, 2000.f))
        << "a box the start overlaps is ignored";
}

INSTANTIATE_TEST_SUITE_P(City, LongBoxes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
