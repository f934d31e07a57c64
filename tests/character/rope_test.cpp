// The rope stage's two formulas: how hard a drag pulls at a distance, and how long a shot's ray
// is at an elevation.
#include <gtest/gtest.h>

#include <cmath>

#include "character/AnimationController.h"
#include "support/TestNames.h"

namespace rope_test {
namespace {

using Driver = Game::Character::CharacterController::AnimationController;
using engine::Vector3;

struct PullCase {
    std::string name;
    float distance;
    float pull;
};

class DragPull : public ::testing::TestWithParam<PullCase> {};

TEST_P(DragPull, PeaksHalfWayAndNeverPushes) {
    EXPECT_NEAR(GetParam().pull, Driver::ForceScale(GetParam().distance), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, DragPull,
    ::testing::Values(PullCase{"Strongest", 50.f, 24.f}, PullCase{"Near", 10.f, 8.f},
                      PullCase{"Far", 90.f, 8.f}, PullCase{"AtTheHand", 0.5f, 0.f},
                      PullCase{"NearItsEnd", 98.f, 0.96f},
                      // Beyond ~99 the parabola turns negative: the rope would throw the thing away.
                      PullCase{"JustBeyond", 100.f, 0.f}, PullCase{"FarBeyond", 150.f, 0.f}),
    testing_support::ByName{});

struct RayCase {
    std::string name;
    float elevationDegrees;
    float length;
};

class RopeRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(RopeRay, ReachesAHundredMetresAcrossAtAnyElevation) {
    const float a = GetParam().elevationDegrees * 3.14159265f / 180.f;
    const Vector3 direction{0.f, std::sin(a), std::cos(a)};
    const float length = Driver::RopeRayLength(direction, 100.f);
    ASSERT_TRUE(std::isfinite(length));
    EXPECT_NEAR(GetParam().length, length, GetParam().length * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Elevations, RopeRay,
    ::testing::Values(RayCase{"Level", 0.f, 100.f}, RayCase{"SixtyUp", 60.f, 200.f},
                      RayCase{"SixtyDown", -60.f, 200.f},
                      // Straight up the horizontal reach is never met: the ray stops at its limit.
                      RayCase{"StraightUp", 90.f, Driver::maxRopeRayLength},
                      RayCase{"StraightDown", -90.f, Driver::maxRopeRayLength}),
    testing_support::ByName{});

TEST(RopeRayLimits, BrokenDirectionsGiveAFiniteRay) {
    // A unit vector rounded a hair above 1 upward would make asin give NaN.
    for (const Vector3& direction :
         {Vector3{0.f, 1.0000001f, 0.f}, Vector3{0.f}, Vector3{0.f, 3.f, 0.f}, Vector3{NAN, 0.f, 1.f}}) {
        const float length = Driver::RopeRayLength(direction, 100.f);
        EXPECT_TRUE(std::isfinite(length) && length > 0.f && length <= Driver::maxRopeRayLength)
            << direction.x << ", " << direction.y << ", " << direction.z << " gave " << length;
    }
    EXPECT_NEAR(200.f, Driver::RopeRayLength({0.f, 3.f * 0.8660254f, 1.5f}, 100.f), 0.05f)
        << "any length of direction";
}

}  // namespace
}  // namespace rope_test
