/*
 * Builds small clips in memory and samples them directly, with no world, animator or frame
 * stepping in between. A parameterized test reads the yaw of a two-key rotation curve at chosen
 * times, and a plain test checks position keys and clip length. Samples address a curve by index;
 * one bone is keyed per clip, so that index is 0.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"

using namespace engine;
using anim_test::Yaw;

namespace {

struct SampleCase {
    const char* name;
    float fromDegrees;
    float toDegrees;
    float time;  // seconds into a 1 s key pair
    // Degrees, possibly negative: from 0 to 350 the short way is 10 degrees back, so the midpoint
    // is -5, not 175.
    float expectedYaw;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipSampleTest : public testing::TestWithParam<SampleCase> {};

// Rotation keys interpolate at constant angular speed along the shorter arc, and hold outside.
TEST_P(ClipSampleTest, RotationKeysInterpolateAlongTheShorterArc) {
    const SampleCase& c = GetParam();
    AnimationClip clip("turn");
    clip.AddEulerKey("hips", 1.f, {0.f, c.toDegrees, 0.f});  // added out of order on purpose
    clip.AddEulerKey("hips", 0.f, {0.f, c.fromDegrees, 0.f});
    EXPECT_NEAR(Yaw(clip.SampleRotation(0, c.time)), c.expectedYaw, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ClipSampleTest,
                         testing::Values(SampleCase{"QuarterOfAWideTurn", 0.f, 160.f, 0.25f, 40.f},
                                         SampleCase{"ThreeQuartersOfAWideTurn", 0.f, 160.f, 0.75f, 120.f},
                                         SampleCase{"TinyTurnBlendsLinearly", 10.f, 10.02f, 0.5f, 10.01f},
                                         SampleCase{"ThroughNorthNotAround", 0.f, 350.f, 0.5f, -5.f},
                                         SampleCase{"BeforeTheFirstKey", 20.f, 60.f, -1.f, 20.f},
                                         SampleCase{"AfterTheLastKey", 20.f, 60.f, 3.f, 60.f}),
                         [](const testing::TestParamInfo<SampleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ClipTest, PositionKeysInterpolateLinearlyAndTheLengthCoversTheKeys) {
    // The requested 0.5 s is shorter than the last key's time, so adding the key at 2 s must
    // stretch the length.
    AnimationClip clip("bob", 0.5f);
    clip.AddPositionKey("hips", 0.f, {0.f, 1.f, 0.f}).AddPositionKey("hips", 2.f, {0.f, 0.f, 4.f});
    EXPECT_FLOAT_EQ(clip.length(), 2.f);
    // A quarter of the way through 2 s: y falls from 1 to 0.75 and z rises from 0 to 1.
    Vector3 mid = clip.SamplePosition(0, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.75f);
    EXPECT_FLOAT_EQ(mid.z, 1.f);
}

}  // namespace
