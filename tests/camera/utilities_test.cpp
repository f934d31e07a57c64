/*
 * Checks the camera's helper functions against results worked out by hand: easing curves, angles
 * and damping, planes, files and paths, text fields, scene objects and stopwatches. The helpers
 * are called directly as static functions, and a world or a temporary folder is set up just where
 * one is needed. Several cases pin down behaviour that a caller might not expect, such as swapped
 * curve ends or a range that isn't fully wrapped. The stopwatch list is shared static state, so
 * its test clears it before and after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "camera/utils/Debug.h"
#include "camera/utils/GUIUtils.h"
#include "camera/utils/IO.h"
#include "camera/utils/Interpolation.h"
#include "camera/utils/Math.h"
#include "camera/utils/Profiler.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using Game::Character::Utils::GUIUtils;
using Game::Character::Utils::Interpolation;
using Game::Character::Utils::IO;
using Game::Character::Utils::Math;
using Game::Character::Utils::Plane;

constexpr float kPi = 3.14159265358979f;

struct CurveCase {
    const char* name;
    // The pointer's type also picks the float version of curves that have vector overloads.
    float (*curve)(float, float, float);
    float a, b, t, expected;
};

TEST(InterpolationTest, CurvesAtTheirCharacteristicPoints) {
    // At half time LerpS2 has covered 0.625 of the way: 0 to 1 gives 0.625, and 1 to 0 gives 1 -
    // 0.625 = 0.375. LerpS3 takes its ends the other way round, b at 0 and a at 1, so 0 and 1 give
    // 0.375 there.
    const CurveCase cases[] = {
        {"LerpS3 at 1 - 0.5", Interpolation::LerpS3, 0, 1, 0.5f, 0.375f},
        {"LerpS2 down at half", Interpolation::LerpS2, 1, 0, 0.5f, 0.375f},
        {"LerpS at half", Interpolation::LerpS, 0, 1, 0.5f, 0.5f},
        {"LerpS2 up at half", Interpolation::LerpS2, 0, 1, 0.5f, 0.625f},
        {"LerpS3 starts at b", Interpolation::LerpS3, 2, 7, 0.f, 7.f},
        {"LerpS3 ends at a", Interpolation::LerpS3, 2, 7, 1.f, 2.f},
        {"LerpS2 ends exactly at b", Interpolation::LerpS2, 60, 40, 1.f, 40.f},
        {"Lerp is not clamped", Interpolation::Lerp, 0, 10, 1.5f, 15.f},
        {"Lerp below 0", Interpolation::Lerp, 0, 10, -0.5f, -5.f},
    };
    for (const CurveCase& c : cases) EXPECT_FLOAT_EQ(c.curve(c.a, c.b, c.t), c.expected) << c.name;
    // Compared exactly, because a finished blend has to land on its end value without a rounding
    // error.
    EXPECT_EQ(Interpolation::LerpS2(Vector3(60.f, 1.f, -3.f), Vector3(40.f, 2.f, 5.f), 1.f),
              Vector3(40.f, 2.f, 5.f));
    EXPECT_EQ(Interpolation::LerpS(engine::Vector2(0.f, 4.f), engine::Vector2(2.f, 0.f), 0.5f),
              engine::Vector2(1.f, 2.f));
    // The weight is t to the power n: 8 * 0.5^3 = 1.
    EXPECT_FLOAT_EQ(Interpolation::LerpExpN(0.f, 8.f, 0.5f, 3.f), 1.f);
    EXPECT_FLOAT_EQ(Interpolation::LerpExpN(0.f, 8.f, 0.f, 3.f), 0.f);
}

TEST(InterpolationTest, SplinesEasingAndLimitedSteps) {
    // The arguments are time, start, change and duration. The third is not the end value: 3 with a
    // change of 4 ends at 7, and half of the time gives half of the change, 5.
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(0.f, 3.f, 4.f, 2.f), 3.f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(1.f, 3.f, 4.f, 2.f), 5.f);
    EXPECT_FLOAT_EQ(Interpolation::EaseInOutCubic(2.f, 3.f, 4.f, 2.f), 7.f);
    EXPECT_FLOAT_EQ(Interpolation::Cubic(0.f, 1.f, 2.f, 3.f, 0.f), 1.f);
    EXPECT_FLOAT_EQ(Interpolation::Cubic(0.f, 1.f, 2.f, 3.f, 1.f), 2.f);
    EXPECT_FLOAT_EQ(Interpolation::Cubic(0.f, 1.f, 2.f, 3.f, 0.5f), 1.5f);
    // The curve runs between the two middle points. The outer ones, 5 and -4, shape it but must
    // not move its ends.
    EXPECT_FLOAT_EQ(Interpolation::CatmullRom(5.f, 1.f, 2.f, -4.f, 0.f), 1.f);
    EXPECT_FLOAT_EQ(Interpolation::CatmullRom(5.f, 1.f, 2.f, -4.f, 1.f), 2.f);
    EXPECT_EQ(Interpolation::CatmullRom(Vector3(0.f), Vector3(1.f), Vector3(2.f), Vector3(3.f), 0.5f),
              Vector3(1.5f));
    // The limit follows the sign of the next value, not of the step.
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(0.f, 10.f, 2.f, 0.5f), 1.f);
    // The result is the step to take, not the new value. 0.5 is below the limit of 2 * 0.5 = 1 and
    // passes in full.
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(0.f, 0.5f, 2.f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(0.f, -10.f, 2.f, 0.5f), -1.f);
    // The step is 2 - 10 = -8. The next value is positive, so only upward steps are limited and
    // this one passes whole.
    EXPECT_FLOAT_EQ(Interpolation::InterpolateTowards(10.f, 2.f, 2.f, 0.5f), -8.f);
}

TEST(MathTest, SphericalAnglesRoundTripAndFollowTheHeadingConvention) {
    // Includes straight up, where the heading is undefined but the way back must still give the
    // same direction.
    const Vector3 directions[] = {
        {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-0.6f, 0.f, -0.8f}, glm::normalize(Vector3(1, 2, -3))};
    for (const Vector3& dir : directions) {
        float rotX = 0.f, rotZ = 0.f;
        Math::ToSpherical(dir, rotX, rotZ);
        Vector3 back;
        Math::ToCartesian(rotX, rotZ, back);
        EXPECT_NEAR(glm::length(back - dir), 0.f, 1e-6f) << dir.x << " " << dir.y << " " << dir.z;
    }
    // Starting from 1 shows that the zeros below are written and not left over.
    float rotX = 1.f, rotZ = 1.f;
    Math::ToSpherical(Vector3(0, 0, 1), rotX, rotZ);
    EXPECT_EQ(rotX, 0.f);
    EXPECT_EQ(rotZ, 0.f);
    // The heading is measured from +z toward +x, so +x is a quarter turn.
    Math::ToSpherical(Vector3(1, 0, 0), rotX, rotZ);
    EXPECT_FLOAT_EQ(rotX, kPi / 2.f);
    Math::ToSpherical(Vector3(0, 1, 0), rotX, rotZ);
    EXPECT_FLOAT_EQ(rotZ, kPi / 2.f);  // elevation positive upward
}

TEST(MathTest, AngleRangesAndValueRanges) {
    // One full turn is added or taken off at most: 3 pi / 2 becomes -pi / 2, but 5 pi only comes
    // down to 3 pi. Pi itself stays as it is.
    struct {
        float in, out;
    } const wraps[] = {
        {3 * kPi / 2, -kPi / 2}, {-3 * kPi / 2, kPi / 2}, {5 * kPi, 3 * kPi}, {kPi, kPi}, {0.5f, 0.5f}};
    for (const auto& w : wraps) {
        float angle = w.in;
        Math::ToPIRange(angle);
        EXPECT_NEAR(angle, w.out, 1e-5f) << w.in;
    }
    // An empty range has no width to divide by and gives 1, and so does the reversed range after
    // it.
    EXPECT_EQ(Math::NormalizeValueInRange(5.f, 3.f, 3.f), 1.f);
    EXPECT_EQ(Math::NormalizeValueInRange(5.f, 4.f, 2.f), 1.f);
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(12.f, 0.f, 10.f), 1.f);
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(2.5f, 0.f, 10.f), 0.25f);
    // The share is cut to 1 first, so 1.5 gives the upper end. 0.25 gives 2 + 0.25 * 2 = 2.5.
    EXPECT_FLOAT_EQ(Math::DeNormalizeValueInRange(1.5f, 2.f, 4.f), 4.f);
    EXPECT_FLOAT_EQ(Math::DeNormalizeValueInRange(0.25f, 2.f, 4.f), 2.5f);
    EXPECT_TRUE(Math::IsInRange(2.f, 2.f, 3.f));
    EXPECT_FALSE(Math::IsInRange(3.01f, 2.f, 3.f));
    // The target comes first, then the current value. A step of 1 is larger than the missing 0.1,
    // so the value lands on the target. From 2 toward 5, a step of 0.5 * 2 gives 3.
    EXPECT_EQ(Math::ConvergeToValue(5.f, 4.9f, 1.f, 1.f), 5.f);
    EXPECT_EQ(Math::ConvergeToValue(-5.f, -4.9f, 1.f, 1.f), -5.f);
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(5.f, 2.f, 0.5f, 2.f), 3.f);
    EXPECT_FLOAT_EQ(Math::ExpN(2.f, 3.f), 8.f);
    EXPECT_EQ(Math::Sqr(-3.f), 9.f);
    // The plain difference is -340, and the short way round is +20.
    EXPECT_EQ(Math::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_EQ(Math::DeltaAngle(10.f, 350.f), -20.f);
}

TEST(MathTest, SmoothDampNeverPassesTheTarget) {
    // No smoothing at all and frames much longer than the smoothing time are the hard cases, where
    // a plain spring would divide by zero or overshoot.
    for (float smooth : {0.f, 0.05f, 0.3f, 2.f}) {
        for (float dt : {0.001f, 0.02f, 0.1f, 1.f}) {
            // Each value has its own velocity, because SmoothDamp carries its state from call to
            // call in that argument.
            float up = 0.f, upVelocity = 0.f, down = 10.f, downVelocity = 0.f;
            for (int i = 0; i < 200; ++i) {
                up = Math::SmoothDamp(up, 10.f, upVelocity, smooth, Math::Unlimited, dt);
                down = Math::SmoothDamp(down, 0.f, downVelocity, smooth, Math::Unlimited, dt);
                ASSERT_LE(up, 10.f) << smooth << " " << dt;
                ASSERT_GE(down, 0.f) << smooth << " " << dt;
            }
        }
    }
    float velocity = 0.f;
    float limited = Math::SmoothDamp(0.f, 100.f, velocity, 1.f, 2.f, 0.1f);  // at most 2 units a second
    EXPECT_GT(limited, 0.f);
    EXPECT_LT(limited, 0.2f);
    // Cleared so that speed left from the limited move can't push the value off its target.
    velocity = 0.f;
    EXPECT_EQ(Math::SmoothDamp(3.f, 3.f, velocity, 0.3f, Math::Unlimited, 0.02f), 3.f);
    EXPECT_EQ(velocity, 0.f);
}

TEST(MathTest, SmoothDampOfVectorsAndAngles) {
    Vector3 position(0.f), velocity(0.f);
    const Vector3 target(3.f, -4.f, 0.f);
    for (int i = 0; i < 100; ++i) {
        position = Math::SmoothDamp(position, target, velocity, 0.2f, Math::Unlimited, 0.05f);
        // The move starts at the origin, so the target also gives its direction. A positive
        // product would mean a position past the target.
        ASSERT_LE(glm::dot(position - target, target), 1e-6f);  // never beyond the target
    }
    EXPECT_NEAR(glm::length(position - target), 0.f, 1e-3f);
    Vector3 limitedVelocity(0.f);
    Vector3 limited =
        Math::SmoothDamp(Vector3(0.f), Vector3(100.f, 0.f, 0.f), limitedVelocity, 1.f, 2.f, 0.1f);
    EXPECT_LT(limited.x, 0.2f);

    float angle = 350.f, angleVelocity = 0.f;
    angle = Math::SmoothDampAngle(angle, 10.f, angleVelocity, 0.1f, Math::Unlimited, 0.02f);
    EXPECT_GT(angle, 350.f);  // the short way, up through 360
    for (int i = 0; i < 100; ++i)
        angle = Math::SmoothDampAngle(angle, 10.f, angleVelocity, 0.1f, Math::Unlimited, 0.02f);
    // The result isn't wrapped: 350 + 20 ends at 370, not at 10.
    EXPECT_NEAR(angle, 370.f, 1e-3f);
}

TEST(MathTest, FlatDirectionsAndRollFreeRotations) {
    // The height is dropped before the length is taken: (3, 0, 4) has length 5.
    EXPECT_EQ(Math::VectorXZ(Vector3(3.f, 7.f, 4.f)), Vector3(0.6f, 0.f, 0.8f));
    // A vertical vector has no flat part, and the result is zero instead of a division by zero.
    EXPECT_EQ(Math::VectorXZ(Vector3(0.f, 5.f, 0.f)), Vector3(0.f));
    engine::Quaternion rot = engine::Euler(20.f, 30.f, 45.f);
    // Saved first, because CorrectRotationUp changes the rotation in place.
    Vector3 forward = rot * engine::Vec3::Forward;
    Math::CorrectRotationUp(rot);
    EXPECT_NEAR(glm::length(rot * engine::Vec3::Forward - forward), 0.f, 1e-5f);
    EXPECT_NEAR((rot * engine::Vec3::Right).y, 0.f, 1e-5f);  // no roll left
}

TEST(MathTest, PlaneIntersectionsAndTheNearPlaneCorners) {
    // A plane is a normal and a distance d with n * p + d = 0, so these stand at x = 1, y = 2 and
    // z = -3.
    const Plane x{{1, 0, 0}, -1.f}, y{{0, 1, 0}, -2.f}, z{{0, 0, 1}, 3.f};
    EXPECT_EQ(Math::Intersection3Planes(x, y, z), Vector3(1.f, 2.f, -3.f));
    // Two parallel planes share no single point with the third, and the answer is the zero vector.
    EXPECT_EQ(Math::Intersection3Planes(x, Plane{{1, 0, 0}, 5.f}, z), Vector3(0.f));

    testing_support::TestWorld world;
    engine::Camera& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    // At 90 degrees and a near distance of 1, half the height is tan(45) = 1 and half the width is
    // the aspect ratio. The corners run from bottom left to bottom right, top right and top left.
    camera.fieldOfView = 90.f;
    camera.nearClipPlane = 1.f;
    auto corners = Math::GetNearPlanePoints(camera);
    float halfWidth = camera.aspect();
    const Vector3 expected[] = {
        {-halfWidth, -1, 1}, {halfWidth, -1, 1}, {halfWidth, 1, 1}, {-halfWidth, 1, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::length(corners[std::size_t(i)] - expected[i]), 0.f, 1e-4f) << i;
}

TEST(IOTest, FilesAndFoldersAreWrittenCopiedAndDeleted) {
    testing_support::TempDir dir;
    const std::string file = dir.File("a/b/Table.Json");
    // A missing file gives no value, which a caller can tell from an empty text.
    EXPECT_EQ(IO::ReadTextFile(file), std::nullopt);
    ASSERT_TRUE(IO::WriteTextFile(file, "first"));  // folders are made
    ASSERT_TRUE(IO::WriteTextFile(file, "second"));
    EXPECT_EQ(IO::ReadTextFile(file), "second");
    EXPECT_FALSE(IO::FileExists(dir.File("a")));  // a folder is no file

    EXPECT_FALSE(IO::CopyFile(dir.File("missing"), dir.File("x"), true));
    ASSERT_TRUE(IO::CopyFile(file, dir.File("a/copy.json"), false));
    // Makes the copy differ from its source, so the next lines can tell a refused copy from one
    // that overwrote it.
    ASSERT_TRUE(IO::WriteTextFile(dir.File("a/copy.json"), "changed"));
    EXPECT_FALSE(IO::CopyFile(file, dir.File("a/copy.json"), false));
    EXPECT_EQ(IO::ReadTextFile(dir.File("a/copy.json")), "changed");
    EXPECT_TRUE(IO::CopyFile(file, dir.File("a/copy.json"), true));
    EXPECT_EQ(IO::ReadTextFile(dir.File("a/copy.json")), "second");

    // Neither "c" nor "c/d" exists yet, and the nested folder "b" has to come along.
    IO::CopyDirs(dir.File("a"), dir.File("c/d"));
    EXPECT_EQ(IO::ReadTextFile(dir.File("c/d/b/Table.Json")), "second");
    // The second argument is a bare name, and the file stays in its folder.
    ASSERT_TRUE(IO::RenameFile(dir.File("c/d/copy.json"), "renamed.json"));
    EXPECT_TRUE(IO::FileExists(dir.File("c/d/renamed.json")));
    ASSERT_TRUE(IO::WriteBinaryFile(dir.File("c/bytes.bin"), {0, 255, 10}));
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(IO::ReadTextFile(dir.File("c/bytes.bin")), std::string("\0\xff\n", 3));

    EXPECT_TRUE(IO::DeleteFile(dir.File("c/bytes.bin")));
    EXPECT_FALSE(IO::DeleteFile(dir.File("c/bytes.bin")));
    IO::DeleteDir(dir.File("c"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("c")));
    // Deleting the copied tree must leave the source file alone.
    EXPECT_TRUE(IO::FileExists(file));
}

TEST(IOTest, PathParts) {
    EXPECT_EQ(IO::ConvertFileSeparators("a\\b\\c.TXT"), "a/b/c.TXT");
    EXPECT_EQ(IO::GetFileName("a\\b\\c.TXT"), "c.TXT");
    EXPECT_EQ(IO::GetFileNameWithoutExtension("/x/y/Table.Json"), "Table");
    // The extension comes back in lower case with its dot, while the file name functions keep the
    // case.
    EXPECT_EQ(IO::GetExtension("/x/y/Table.Json"), ".json");
    EXPECT_EQ(IO::GetExtension("/x/y/Table"), "");
}

TEST(GUIUtilsTest, CoordinateFieldsParseUpToTheFirstNonNumber) {
    float coords[3] = {1.f, 2.f, 3.f};
    // The result counts the fields read before the first failure. "6" is a valid number but comes
    // after "x", so the third coordinate keeps its 3.
    EXPECT_EQ(GUIUtils::ParseCoordinates({"4.5", "x", "6"}, coords, 3), 1);
    EXPECT_EQ(coords[0], 4.5f);
    EXPECT_EQ(coords[1], 2.f);
    EXPECT_EQ(coords[2], 3.f);
    // "2e1" reads as 20, and the empty field ends the parse after two.
    EXPECT_EQ(GUIUtils::ParseCoordinates({"-1", "2e1", ""}, coords, 3), 2);
    EXPECT_EQ(coords[1], 20.f);
    // Without a GUI the rows neither draw nor change their values.
    float value = 50.f;
    // 50 lies outside the slider's range of 20 to 40 and must not be cut to it.
    EXPECT_FALSE(GUIUtils::SliderEdit("FOV", 20.f, 40.f, value));
    EXPECT_EQ(value, 50.f);
}

TEST(DebugUtilsTest, ObjectUtilitiesIgnoreAbsentObjectsAndReachChildren) {
    using Game::Character::Utils::Debug;
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    Debug::Assert(false, "camera lost");
    Debug::Assert(true, "fine");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Assert! camera lost"});
    Debug::SetActive(nullptr, false);
    EXPECT_FALSE(Debug::IsActive(nullptr));
    EXPECT_EQ(Debug::GetCentroid(nullptr), Vector3(0.f));

    engine::GameObject& root = world.CreateObject("Root");
    root.transform().SetPosition(Vector3(5.f, 0.f, 0.f));
    // Without a renderer in the tree, the object's own position is used.
    EXPECT_EQ(Debug::GetCentroid(&root), Vector3(5.f, 0.f, 0.f));
    engine::GameObject& a = root.CreateChild("A");
    engine::GameObject& b = root.CreateChild("B");
    a.transform().SetPosition(Vector3(0.f, 2.f, 0.f));
    b.transform().SetPosition(Vector3(0.f, 4.f, 0.f));
    auto& ra = a.AddComponent<engine::MeshRenderer>();
    auto& rb = b.AddComponent<engine::MeshRenderer>();
    // Now the renderers count, and the root's own position no longer does: the mean of heights 2
    // and 4 is 3.
    EXPECT_NEAR(glm::length(Debug::GetCentroid(&root) - Vector3(0.f, 3.f, 0.f)), 0.f, 1e-5f);
    Debug::SetVisible(&root, false, false);
    EXPECT_FALSE(ra.enabled());
    EXPECT_FALSE(rb.enabled());

    // Sits two levels down. Its own flag is checked, so the call must have reached it and not just
    // switched off a parent.
    engine::GameObject& grandchild = a.CreateChild("A1");
    Debug::SetActiveRecursively(&root, false);
    EXPECT_FALSE(grandchild.activeSelf());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(Debug::IsActive(&root));
}

TEST(ProfilerTest, ResultsListEveryStopwatchInOrderOfFirstUse) {
    using Game::Character::Utils::Profiler;
    Profiler::timeSegments.Clear();
    // The second stopwatch runs inside the first and stops before it, yet the list follows the
    // order of the starts.
    Profiler::Start("Collision");
    Profiler::Start("Blend");
    Profiler::Stop("Blend");
    Profiler::Stop("Collision");
    // Must add no line of its own, so the newline count below stays at 2.
    Profiler::Stop("Never started");
    std::string results = Profiler::GetResults();
    EXPECT_EQ(results.find("Collision "), 0u);
    EXPECT_NE(results.find(" [ms] | "), std::string::npos);
    EXPECT_NE(results.find(" [us]\nBlend "), std::string::npos);
    EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 2);
    Profiler::timeSegments.Clear();
}

TEST(CameraMath, RotationAnglesAreExactDownToHundredthsOfADegree) {
    // Near 1 a float cosine is too coarse for small angles: at 0.01 degrees the half angle's
    // cosine differs from 1 by about 4e-9, less than a float can hold. An angle taken from it
    // alone would read 0.
    for (float degrees : {0.f, 0.01f, 0.09f, 0.1f, 0.16f, 1.f, 45.f, 90.f, 179.f}) {
        const engine::Quaternion q =
            glm::angleAxis(degrees * 0.017453292f, glm::normalize(Vector3(0.3f, 1.f, 0.2f)));
        EXPECT_NEAR(Math::RotationAngle(q), degrees, 1e-3f + degrees * 1e-5f) << degrees;
        EXPECT_NEAR(Math::RotationAngle(-q), degrees, 1e-3f + degrees * 1e-5f)
            << "the same rotation, negated";
        const engine::Quaternion from = glm::angleAxis(0.7f, Vector3(0.f, 1.f, 0.f));
        // The turn from the first rotation to the product is q itself, so the same angle is
        // expected, with more tolerance for the extra products.
        EXPECT_NEAR(Math::AngleBetween(from, from * q), degrees, 2e-3f + degrees * 1e-5f) << degrees;
    }
}

}  // namespace
