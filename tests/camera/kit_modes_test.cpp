/*
 * Drives four camera modes (look-at, orbit, role-playing and strategy) through whole frames and
 * checks the pose they give the camera. A test adds a mode with its config table, changes table
 * values, starts the mode, writes input slots and steps the world at 0.02 s a frame. Slots keep
 * their value until they are set again or cleared, so one write acts as a held control over the
 * steps that follow. The checks read the camera's transform and the mode's `cameraTarget`, the aim
 * point that most limits here are about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CameraRig.h"
#include "camera/config/LookAtConfig.h"
#include "camera/config/OrbitConfig.h"
#include "camera/config/RPGConfig.h"
#include "camera/config/RTSConfig.h"
#include "camera/modes/LookAtCameraMode.h"
#include "camera/modes/OrbitCameraMode.h"
#include "camera/modes/RPGCameraMode.h"
#include "camera/modes/RTSCameraMode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

using Modes::Type;
using testing_support::ByName;

// Catches the NaN that normalising a zero-length direction would leave in a pose; ordinary
// comparisons with NaN are false and could hide it.
bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Radians around the up axis, 0 along +z and a quarter turn along +x. It has no meaning for a view
// straight up or down, where x and z are both 0.
float Heading(const engine::Vector3& forward) {
    return std::atan2(forward.x, forward.z);
}

// ---------------------------------------------------------------- look-at

struct LookAtCase {
    const char* name;
    bool interpolateTarget;
    // Seconds the turn may take. With 0 the callback still comes in the first frame after the
    // call, not inside the call.
    float timeout;
};

class LookAtCameraTurn : public ::testing::TestWithParam<LookAtCase> {};

TEST_P(LookAtCameraTurn, EndsLookingAtThePointAndCallsTheCallbacksOnce) {
    const LookAtCase& c = GetParam();
    CameraRig rig;
    auto& lookAt = rig.AddMode<Modes::LookAtCameraMode, Config::LookAtConfig>("LookAt");
    lookAt.GetComponent<Config::LookAtConfig>()->SetBool("Default", "InterpolateTarget", c.interpolateTarget);
    rig.player.transform().SetPosition({6.f, 0.f, 0.f});
    rig.Start(lookAt);
    // The player's head: once there, the re-aim at the target finds nothing to do.
    const engine::Vector3 point = rig.player.transform().position() + engine::Vec3::Up;
    int calls = 0;
    int callFrame = -1;
    // Declared outside the loop because the callback captures it by reference to note the frame in
    // which it was called.
    int frame = 0;
    lookAt.RegisterFinishCallback([&] {
        ++calls;
        callFrame = frame;
    });
    lookAt.LookAt(point, c.timeout);

    for (frame = 1; frame <= 60; ++frame) {
        rig.world.Step(1);
        ASSERT_TRUE(Finite(rig.camera.transform().position()));
        ASSERT_TRUE(Finite(rig.camera.transform().forward()));
    }
    EXPECT_EQ(calls, 1);
    // 0.5 s at 0.02 s a frame ends in frame 25. The small subtraction keeps a quotient a hair
    // above 25 from being rounded up to 26, and `max` lifts the 0 of a turn without duration to
    // frame 1.
    EXPECT_EQ(callFrame, std::max(1, int(std::ceil(c.timeout / 0.02f - 1e-3f))));
    const engine::Vector3 toPoint = glm::normalize(point - rig.camera.transform().position());
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(rig.camera.transform().forward(), toPoint), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookAtCameraTurn,
                         ::testing::Values(LookAtCase{"MovingTheAimPoint", true, 0.5f},
                                           LookAtCase{"TurningTheRotation", false, 0.5f},
                                           LookAtCase{"NoDuration", true, 0.f},
                                           LookAtCase{"NoDurationTurning", false, 0.f}),
                         ByName());

TEST(LookAtCamera, FollowsAMovingTargetAndStopsCallingBackOnceItStands) {
    CameraRig rig;
    auto& lookAt = rig.AddMode<Modes::LookAtCameraMode, Config::LookAtConfig>("LookAt");
    rig.Start(lookAt);
    int calls = 0;
    lookAt.RegisterFinishCallback([&] { ++calls; });
    rig.player.transform().SetPosition({-5.f, 0.f, 3.f});
    rig.world.Step(30);
    const int afterMove = calls;
    // The count is left open, since following a moved target may take more than one turn; what
    // matters is that it stops growing below.
    EXPECT_GE(afterMove, 1);
    rig.world.Step(30);
    EXPECT_EQ(calls, afterMove) << "a standing target starts no new turns";
    const engine::Vector3 head = rig.player.transform().position() + engine::Vec3::Up;
    EXPECT_GT(
        glm::dot(rig.camera.transform().forward(), glm::normalize(head - rig.camera.transform().position())),
        0.9999f);
}

TEST(LookAtCamera, LookingFromTheAimPointItselfKeepsTheViewDirection) {
    CameraRig rig;
    auto& lookAt = rig.AddMode<Modes::LookAtCameraMode, Config::LookAtConfig>("LookAt");
    lookAt.GetComponent<Config::LookAtConfig>()->SetBool("Default", "InterpolateTarget", false);
    rig.Start(lookAt);
    rig.world.Step(30);
    const engine::Vector3 forward = rig.camera.transform().forward();
    // A copy taken before the move, so the later comparison is with the old aim point even if the
    // mode changes its own.
    const engine::Vector3 aim = lookAt.cameraTarget;

    // The camera ends on the very point it looks at, so there is no direction left to derive a
    // view from and the old forward has to be kept. The 0.2 s take 10 of the 30 frames.
    lookAt.LookFrom(aim, 0.2f);
    rig.world.Step(30);
    EXPECT_LT(glm::length(rig.camera.transform().position() - aim), 1e-4f);
    EXPECT_GT(glm::dot(rig.camera.transform().forward(), forward), 0.9999f);
}

// ---------------------------------------------------------------- orbit

struct OrbitRig : CameraRig {
    // The base rig is complete before these members are built, `table` needs `orbit`, and the
    // constructor body starts the mode last. Keep the two fields in this order.
    Modes::OrbitCameraMode& orbit = AddMode<Modes::OrbitCameraMode, Config::OrbitConfig>("Orbit");
    Config::Config& table = *orbit.GetComponent<Config::OrbitConfig>();

    OrbitRig() { Start(orbit); }
    float Distance() const { return glm::length(orbit.cameraTarget - camera.transform().position()); }
};

TEST(OrbitCamera, ZoomingInStopsShortOfTheAimPointAndZoomingOutMovesBack) {
    OrbitRig rig;
    const float start = rig.Distance();
    // Far more than the distance to the aim point, so without a stop the camera would shoot
    // through it.
    rig.SetSlot(InputType::Zoom, 5000.f);
    rig.world.Step(20);
    EXPECT_NEAR(rig.Distance(), Modes::OrbitCameraMode::MinDistance, 1e-3f);
    // The distance alone would look the same on the far side of the aim point; the sign of the dot
    // product tells the two apart.
    EXPECT_GT(glm::dot(rig.camera.transform().forward(),
                       rig.orbit.cameraTarget - rig.camera.transform().position()),
              0.f)
        << "still in front of the camera";
    rig.SetSlot(InputType::Zoom, -50.f);
    rig.world.Step(20);
    EXPECT_GT(rig.Distance(), start * 0.1f);
}

struct PitchCase {
    const char* name;
    float yMax;
    float yMin;
    /// The pitch the camera ends at, degrees up, for a long push up and a long push down.
    float up;
    float down;
};

class OrbitCameraPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OrbitCameraPitch, StaysWithinItsLimitsAroundTheAimPointWithoutLosingItsHeading) {
    const PitchCase& c = GetParam();
    OrbitRig rig;
    rig.table.SetFloat("Default", "RotationYMax", c.yMax);
    rig.table.SetFloat("Default", "RotationYMin", c.yMin);
    // One frame of yaw first, so the heading to be kept is not simply the one the mode started
    // with.
    rig.SetSlot(InputType::Rotate, engine::Vector2(30.f, 0.f));
    rig.world.Step(1);
    const float heading = Heading(rig.camera.transform().forward());
    const float distance = rig.Distance();

    // Each push is far beyond the limits, and the second starts from the upper limit, so the whole
    // range is crossed.
    for (auto [push, pitch] : {std::pair{500.f, c.up}, std::pair{-500.f, c.down}}) {
        rig.SetSlot(InputType::Rotate, engine::Vector2(0.f, push));
        rig.world.Step(10);
        EXPECT_NEAR(glm::degrees(rig.CameraAngles().y), pitch, 0.01f);
        // Going over the top would turn the heading by half a circle while pitch and distance
        // could still look right.
        EXPECT_NEAR(Heading(rig.camera.transform().forward()), heading, 1e-3f) << "no flip at the limit";
        EXPECT_NEAR(rig.Distance(), distance, 1e-3f);
    }
}

// Table angles count downwards and the expected ones upwards, so the signs swap: a minimum of -20
// allows 20 up and a maximum of 30 allows 30 down. Limits of 90 are cut to 89.5, since a vertical
// view has no heading.
INSTANTIATE_TEST_SUITE_P(Cases, OrbitCameraPitch,
                         ::testing::Values(PitchCase{"NarrowLimits", 30.f, -20.f, 20.f, -30.f},
                                           PitchCase{"StraightUpAndDown", 90.f, -90.f, 89.5f, -89.5f}),
                         ByName());

TEST(OrbitCamera, APanDragsTheViewWithinTheDragLimits) {
    OrbitRig rig;
    rig.table.SetBool("Default", "DragLimits", true);
    rig.table.SetVector2("Default", "DragLimitX", {-3.f, 3.f});
    // A pan has to carry camera and aim point together, so this offset must be the same after the
    // drag.
    const engine::Vector3 offset = rig.camera.transform().position() - rig.orbit.cameraTarget;
    engine::Vector2 pointer{600.f, 300.f};
    // 40 moves of 100 pixels, enough to run into the limit of 3 and keep pushing against it.
    for (int i = 0; i < 40; ++i) {
        pointer.x -= 100.f;  // dragging left moves the view right
        rig.SetSlot(InputType::Pan, pointer);
        rig.world.Step(1);
    }
    const engine::Vector3 at = rig.camera.transform().position();
    EXPECT_NEAR(at.x, 3.f, 1e-4f);
    EXPECT_LT(glm::length(at - rig.orbit.cameraTarget - offset), 1e-3f) << "the aim point moved with it";

    rig.table.SetBool("Default", "DisablePan", true);
    rig.world.Step(1);
    // The baseline is read with panning already disabled; after it even a jump of thousands of
    // pixels must leave the position exactly equal.
    const engine::Vector3 held = rig.camera.transform().position();
    rig.SetSlot(InputType::Pan, engine::Vector2(-4000.f, 0.f));
    rig.world.Step(3);
    EXPECT_EQ(rig.camera.transform().position(), held);
}

TEST(OrbitCamera, AResetReCentresOnThePointUnderThePointerAtItsDistance) {
    OrbitRig rig;
    // Screen points become rays by way of this size; the pointer at (900, 500) then lies well off
    // the centre at (640, 360).
    rig.camera.SetTargetSize({1280.f, 720.f});
    engine::GameObject& wall = rig.world.CreateObject("Wall");
    wall.transform().SetPosition({0.f, 0.f, 20.f});
    wall.AddComponent<engine::BoxCollider>().SetSize({40.f, 40.f, 1.f});
    rig.world.Step(1);
    const float distance = rig.Distance();
    const engine::Vector2 pointer{900.f, 500.f};
    const engine::Ray ray = rig.camera.ScreenPointToRay({pointer.x, pointer.y, 0.f});
    engine::RaycastHit hit;
    // The later checks compare with `hit.point`, which means nothing without a hit, so the test
    // ends here if the ray misses.
    ASSERT_TRUE(engine::Physics::Raycast(ray.origin, ray.direction, hit));

    rig.SetSlot(InputType::Pan, pointer);
    rig.SetSlot(InputType::Reset, true);
    rig.world.Step(1);
    // Reset acts like a click of one frame; left set, it would be read again in the 40 frames that
    // follow.
    rig.ClearSlot(InputType::Reset);
    rig.ClearSlot(InputType::Pan);
    rig.world.Step(40);
    EXPECT_LT(rig.orbit.interpolateTime, 0.f) << "the re-centring is over";
    // The tolerance grows with the hit's distance from the origin. The wall's near face is at z
    // 19.5, so it comes to about one unit.
    EXPECT_LT(glm::length(rig.orbit.cameraTarget - hit.point), 0.05f * glm::length(hit.point));
    EXPECT_NEAR(rig.Distance(), distance, 1e-3f) << "at its distance behind the new aim point";
}

// ---------------------------------------------------------------- role-playing

struct ZoomCase {
    const char* name;
    float zoom;
    /// Table degrees (positive looks down).
    float pitch;
};

class RPGCameraZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(RPGCameraZoom, ThePitchFollowsTheZoomAndTheYawStaysAtItsDefault) {
    CameraRig rig;
    auto& rpg = rig.AddMode<Modes::RPGCameraMode, Config::RPGConfig>("RPG");
    auto& table = *rpg.GetComponent<Config::RPGConfig>();
    // This is the pitch at the near end of the zoom and `AngleY` the one at the far end, so the
    // two cases must end at 20 and 60.
    table.SetFloat("Default", "AngleZoomMin", 20.f);
    table.SetFloat("Default", "AngleY", 60.f);
    // Rotation is off while a Rotate input of 40 is held below, so a yaw that moved at all would
    // show that the flag is ignored.
    table.SetBool("Default", "EnableRotation", false);
    rig.Start(rpg);
    rig.SetSlot(InputType::Zoom, GetParam().zoom);
    rig.SetSlot(InputType::Rotate, engine::Vector2(40.f, 0.f));
    rig.world.Step(200);

    // `CameraAngles` counts upwards and the table downwards, hence the minus sign.
    EXPECT_NEAR(glm::degrees(rig.CameraAngles().y), -GetParam().pitch, 0.05f);
    EXPECT_NEAR(glm::degrees(rig.CameraAngles().x), table.GetFloat("DefaultAngleX"), 0.01f);
    const float distance = glm::length(rig.camera.transform().position() - rig.player.transform().position());
    // The ends of the zoom range. The test does not set them, so they rest on the table's own
    // defaults.
    EXPECT_NEAR(distance, GetParam().zoom > 0.f ? 2.f : 50.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RPGCameraZoom,
                         ::testing::Values(ZoomCase{"ZoomedIn", 5.f, 20.f},
                                           ZoomCase{"ZoomedOut", -5.f, 60.f}),
                         ByName());

TEST(RPGCamera, TheYawIsHeldForASecondAfterActivationThenTurns) {
    CameraRig rig;
    auto& rpg = rig.AddMode<Modes::RPGCameraMode, Config::RPGConfig>("RPG");
    rig.Start(rpg);
    rig.SetSlot(InputType::Rotate, engine::Vector2(1.f, 0.f));
    // 0.9 s, still inside the second of holding. The 25 frames after it bring the total to 1.4 s,
    // leaving 0.4 s in which the yaw can turn. The 45 checked in between is the default yaw in
    // degrees, not this frame count.
    rig.world.Step(45);
    EXPECT_NEAR(glm::degrees(rig.CameraAngles().x), 45.f, 0.01f);
    rig.world.Step(25);
    EXPECT_GT(glm::degrees(rig.CameraAngles().x), 46.f);
}

TEST(RPGCamera, ASetSwitchBlendsTheDistanceToTheNewSetsDistance) {
    CameraRig rig;
    auto& rpg = rig.AddMode<Modes::RPGCameraMode, Config::RPGConfig>("RPG");
    auto& table = *rpg.GetComponent<Config::RPGConfig>();
    table.SetFloat("Interior", "Distance", 4.f);
    // The blend into this set takes 1 s, so the 25 frames run after the switch are its middle.
    table.Transitions->Set("Interior", 1.f);
    rig.Start(rpg);
    rig.world.Step(100);
    auto distance = [&] {
        return glm::length(rig.camera.transform().position() - rig.player.transform().position());
    };
    ASSERT_NEAR(distance(), 10.f, 0.01f);

    ASSERT_TRUE(rpg.SetCameraConfigMode("Interior"));
    rig.world.Step(25);  // half the transition
    // Kept clear of both 10 and 4: a switch that jumped at once fails here, and so does one that
    // has not begun.
    EXPECT_GT(distance(), 4.5f);
    EXPECT_LT(distance(), 9.5f);
    rig.world.Step(100);
    EXPECT_NEAR(distance(), 4.f, 0.01f);
}

// ---------------------------------------------------------------- strategy

struct MapCase {
    const char* name;
    engine::Vector2 move;
};

class RTSCameraMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(RTSCameraMap, TheAimPointStaysWithinTheMapRectangle) {
    CameraRig rig;
    auto& rts = rig.AddMode<Modes::RTSCameraMode, Config::RTSConfig>("RTS");
    auto& table = *rts.GetComponent<Config::RTSConfig>();
    // Centre (5, -5) and size (20, 10) give a map from -5 to 15 in x and from -10 to 0 in z; the
    // second component of these vectors is world z.
    table.SetVector2("Default", "MapCenter", {5.f, -5.f});
    table.SetVector2("Default", "MapSize", {20.f, 10.f});
    rig.Start(rts);
    const engine::Vector3 start = rts.cameraTarget;
    rig.SetSlot(InputType::Move, GetParam().move);
    // Bounds are checked in each frame and not only at the end, so a short overshoot that is
    // pulled back would be seen.
    for (int i = 0; i < 500; ++i) {
        rig.world.Step(1);
        ASSERT_TRUE(rts.IsInMapBounds(rts.cameraTarget)) << "frame " << i;
        ASSERT_TRUE(Finite(rig.camera.transform().position())) << "frame " << i;
    }
    const engine::Vector3 end = rts.cameraTarget;
    if (GetParam().move == engine::Vector2(0.f)) {
        EXPECT_EQ(end, start);
    } else {
        // The four edges of that rectangle. Reaching one is enough, as a straight push meets a
        // single side; it shows that the map stopped the movement and not a lack of time.
        const bool atEdge = std::fabs(end.x - 15.f) < 1e-3f || std::fabs(end.x + 5.f) < 1e-3f ||
                            std::fabs(end.z) < 1e-3f || std::fabs(end.z + 10.f) < 1e-3f;
        EXPECT_TRUE(atEdge) << end.x << ", " << end.z;
    }
    EXPECT_LT(glm::length(rig.camera.transform().position() - end), table.GetFloat("Distance") + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RTSCameraMap,
                         ::testing::Values(MapCase{"Right", {1.f, 0.f}}, MapCase{"Ahead", {0.f, 1.f}},
                                           MapCase{"BackLeft", {-1.f, -1.f}},
                                           MapCase{"StillStick", {0.f, 0.f}}),
                         ByName());

TEST(RTSCamera, ADraggedAimPointGlidesOnAndComesBackInsideTheMap) {
    CameraRig rig;
    rig.camera.SetTargetSize({1280.f, 720.f});
    auto& rts = rig.AddMode<Modes::RTSCameraMode, Config::RTSConfig>("RTS");
    auto& table = *rts.GetComponent<Config::RTSConfig>();
    table.SetVector2("Default", "MapSize", {10.f, 10.f});
    rig.Start(rts);
    rig.world.Step(60);
    // Half the map size plus the soft border, with a little room for rounding. It is measured from
    // the origin, so it relies on the default map centre being there.
    const float soft = 5.f + table.GetFloat("SoftBorder") + 1e-3f;
    bool reachedBorder = false;
    engine::Vector2 pointer{640.f, 360.f};
    for (int i = 0; i < 30; ++i) {
        pointer.x -= 30.f;
        rig.SetSlot(InputType::Pan, pointer);
        rig.world.Step(1);
        ASSERT_LE(std::fabs(rts.cameraTarget.x), soft);
        ASSERT_LE(std::fabs(rts.cameraTarget.z), soft);
        // Collected over all frames, because the aim point may already be on its way back in the
        // last one.
        reachedBorder |= !rts.IsInMapBounds(rts.cameraTarget);
    }
    EXPECT_TRUE(reachedBorder) << "a drag may reach into the soft border";
    rig.ClearSlot(InputType::Pan);
    // 3 s without the pointer, for the glide to run out and the aim point to return from the soft
    // border.
    rig.world.Step(150);
    EXPECT_TRUE(rts.IsInMapBounds(rts.cameraTarget));
}

}  // namespace
}  // namespace camera_test
