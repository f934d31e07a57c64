/*
 * Checks the camera's projection in both directions, its frustum planes, the choice of the main
 * camera and what ends up in a frame's draw list. The scene supplies a 1280 x 720 screen without
 * drawing, so the expected pixels follow from the field of view and the aspect ratio alone. World
 * points are projected to the screen and screen points turned back into world points and rays,
 * which must agree. The last test goes through the render system instead and counts the opaque
 * items of the frame it builds.
 */
#include <cmath>

#include "RenderScene.h"
#include "engine/render/GeometryUtility.h"

namespace render_test {
namespace {

// Half the view at 10 units for a 60 degree vertical field on a 16:9 screen.
const float kHalfHeightAt10 = 10.f * std::tan(glm::radians(30.f));
// The tangent of 30 degrees is about 0.577, which makes the half height about 5.77 and the half
// width about 10.26.
const float kHalfWidthAt10 = kHalfHeightAt10 * 1280.f / 720.f;

using CameraMaths = RenderScene;

TEST_F(CameraMaths, DefaultsAndAspectFollowTheScreen) {
    Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(60.f, cam.fieldOfView);
    EXPECT_FLOAT_EQ(0.3f, cam.nearClipPlane);
    EXPECT_FLOAT_EQ(1000.f, cam.farClipPlane);
    EXPECT_FALSE(cam.orthographic);
    EXPECT_EQ(0xFFFFFFFFu, cam.cullingMask);
    EXPECT_FLOAT_EQ(1280.f / 720.f, cam.aspect());
    // Swapping the back end changes the screen to 800 x 800. The camera is not touched, so its
    // width and aspect have to be read from the current screen.
    system().SetBackend(std::make_unique<NullBackend>(Vector2(800.f, 800.f)));
    EXPECT_EQ(800, cam.pixelWidth());
    EXPECT_FLOAT_EQ(1.f, cam.aspect());
}

TEST_F(CameraMaths, PerspectivePointsMapToTheScreenAndBack) {
    Camera& cam = MakeCamera();
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Screen z is the depth in world units, and y grows upwards. In the last row the offset is the
    // same but the depth is doubled, so it covers half as many pixels: 640 + 320 = 960 and 360 +
    // 180 = 540.
    const Case cases[] = {
        {{0.f, 0.f, 10.f}, {640.f, 360.f, 10.f}},
        {{kHalfWidthAt10, 0.f, 10.f}, {1280.f, 360.f, 10.f}},
        {{0.f, kHalfHeightAt10, 10.f}, {640.f, 720.f, 10.f}},
        {{-kHalfWidthAt10, -kHalfHeightAt10, 10.f}, {0.f, 0.f, 10.f}},
        {{kHalfWidthAt10, kHalfHeightAt10, 20.f}, {960.f, 540.f, 20.f}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.screen, cam.WorldToScreenPoint(c.world), 1e-3f, "world to screen");
        ExpectNear(c.world, cam.ScreenToWorldPoint(c.screen), 1e-3f, "screen to world");
        Ray ray = cam.ScreenPointToRay(c.screen);
        EXPECT_NEAR(0.3f, glm::dot(ray.origin, Vec3::Forward), 1e-4f) << "rays start on the near plane";
        // Walking along the ray reaches the world point exactly.
        float along = glm::length(c.world - ray.origin);
        ExpectNear(c.world, ray.GetPoint(along), 1e-3f, "along the ray");
    }
}

TEST_F(CameraMaths, MovedAndTurnedCameraSeesItsTargetInTheMiddle) {
    const Vector3 eye(3.f, 5.f, -10.f);
    Camera& cam = MakeCamera(eye, -eye);  // looking at the origin
    Vector3 s = cam.WorldToScreenPoint(Vec3::Zero);
    // The camera looks straight at the target, so the depth equals the full distance, the square
    // root of 9 + 25 + 100, about 11.58.
    ExpectNear({640.f, 360.f, glm::length(eye)}, s, 1e-3f, "target");
    // A point above the target appears higher on the screen; one to the camera's right, further right.
    EXPECT_GT(cam.WorldToScreenPoint(Vec3::Up).y, 360.f);
    // The target is the origin, so the camera's right vector is also the point one unit to the
    // right of the target.
    EXPECT_GT(cam.WorldToScreenPoint(cam.transform().right()).x, 640.f);
    Ray ray = cam.ScreenPointToRay({640.f, 360.f, 0.f});
    ExpectNear(glm::normalize(-eye), ray.direction, 1e-5f, "centre ray");
}

TEST_F(CameraMaths, OrthographicRaysAreParallel) {
    Camera& cam = MakeCamera({0.f, 0.f, -5.f});
    cam.orthographic = true;
    cam.orthographicSize = 4.f;
    // The orthographic size is half the height of the view, so 4 gives a half width of about 7.11.
    // Depth counts from the camera at z = -5, which puts a point at z = 3 at depth 8.
    const float halfWidth = 4.f * 1280.f / 720.f;
    ExpectNear({1280.f, 720.f, 8.f}, cam.WorldToScreenPoint({halfWidth, 4.f, 3.f}), 1e-3f, "corner");
    ExpectNear({640.f, 360.f, 105.f}, cam.WorldToScreenPoint({0.f, 0.f, 100.f}), 1e-3f,
               "depth does not shrink");
    for (Vector3 screen : {Vector3(0.f, 0.f, 0.f), Vector3(1280.f, 360.f, 0.f), Vector3(320.f, 700.f, 0.f)}) {
        Ray ray = cam.ScreenPointToRay(screen);
        ExpectNear(Vec3::Forward, ray.direction, 1e-5f, "direction");
        // The depth is zeroed before comparing, because the ray starts on the near plane while the
        // screen points were given with z = 0.
        ExpectNear(screen, cam.WorldToScreenPoint(ray.GetPoint(0.f)) * Vector3(1.f, 1.f, 0.f), 1e-2f,
                   "origin");
        EXPECT_NEAR(-4.7f, ray.origin.z, 1e-4f);
    }
}

TEST_F(CameraMaths, FrustumTestOfBoxes) {
    Camera& cam = MakeCamera();
    cam.farClipPlane = 100.f;
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(cam);
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    const float edge = kHalfWidthAt10;
    // The last two rows bracket the right-hand plane: a small box 0.04 past the edge still reaches
    // back across it, and one 0.2 past does not. The box around the camera counts as visible
    // because part of it lies beyond the near plane.
    const Case cases[] = {
        {"in front", Bounds({0.f, 0.f, 10.f}, Vec3::One), true},
        {"far to the left", Bounds({-50.f, 0.f, 10.f}, Vec3::One), false},
        {"behind", Bounds({0.f, 0.f, -10.f}, Vec3::One), false},
        {"around the camera", Bounds(Vec3::Zero, Vec3::One), true},
        {"beyond the far plane", Bounds({0.f, 0.f, 150.f}, Vec3::One), false},
        {"across the far plane", Bounds({0.f, 0.f, 100.f}, Vec3::One), true},
        {"closer than the near plane", Bounds({0.f, 0.f, 0.1f}, Vector3(0.1f)), false},
        {"point box just outside the right side", Bounds({edge + 0.04f, 0.f, 10.f}, Vector3(0.1f)), true},
        {"point box outside the right side", Bounds({edge + 0.2f, 0.f, 10.f}, Vector3(0.1f)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.visible, GeometryUtility::TestPlanesAABB(planes, c.box)) << c.what;
    // The far plane lies at the far clip distance, facing the camera.
    EXPECT_NEAR(100.f, planes[5].distance, 1e-2f);
    // Points on the plane satisfy dot(normal, p) + distance = 0. With the normal along -z, a plane
    // at z = 100 therefore has a distance of +100.
    ExpectNear(Vec3::Back, planes[5].normal, 1e-5f, "far normal");
}

TEST_F(CameraMaths, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(nullptr, Camera::main());
    Camera& other = MakeCamera(Vec3::Zero, Vec3::Forward, "Untagged");
    EXPECT_EQ(nullptr, Camera::main());
    Camera& main = MakeCamera();
    EXPECT_EQ(&main, Camera::main());
    // A camera drops out when its component is disabled, and further down when its object is
    // inactive; both states are tried separately.
    main.SetEnabled(false);
    EXPECT_EQ(nullptr, Camera::main());
    main.SetEnabled(true);
    main.gameObject().SetActive(false);
    EXPECT_EQ(nullptr, Camera::main());
    other.depth = -1.f;
    main.gameObject().SetActive(true);
    ASSERT_EQ(2u, Camera::allCameras().size());
    EXPECT_EQ(&other, Camera::allCameras()[0]) << "lower depth draws first";
}

TEST_F(CameraMaths, CullingMaskAndFarPlaneDecideWhatIsDrawn) {
    Camera& cam = MakeCamera();
    cam.farClipPlane = 50.f;
    Box({0.f, 0.f, 10.f}, Vec3::One, 0);
    Box({0.f, 0.f, 10.f}, Vec3::One, 8);
    Box({0.f, 0.f, 80.f}, Vec3::One, 0);
    Box({0.f, 0.f, -10.f}, Vec3::One, 0);
    // The box at 80 is past the far plane at 50 and the one at -10 is behind the camera, which
    // leaves the two at 10.
    EXPECT_EQ(2u, system().BuildFrame().passes.at(0).opaque.size());
    cam.cullingMask &= ~(1u << 8);
    EXPECT_EQ(1u, system().BuildFrame().passes.at(0).opaque.size());
    // The far plane now takes in the box at 80. Layer 8 is still masked out, so the count goes
    // from 1 to 2.
    cam.farClipPlane = 100.f;
    EXPECT_EQ(2u, system().BuildFrame().passes.at(0).opaque.size());
}

}  // namespace
}  // namespace render_test
