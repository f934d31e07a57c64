/*
 * Runs the third-person camera mode in a simulated world and checks where it looks, what it
 * follows and how far away it stands. A test writes tuning values into the parameter table and
 * input into slots, moves the player, steps the world and then reads the camera's yaw and pitch or
 * the mode's own state. Time passes in frames, mainly of 0.02 s, so a frame count is also a
 * duration. Slots keep their value from frame to frame, so an input meant for one frame has to be
 * cleared after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "camera/config/ParamSetBuilder.h"
#include "camera/utils/Interpolation.h"
#include "player/TargetManager.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

using Game::Character::PositionFilter;
using Game::Character::Modes::ThirdPersonCameraMode;

/// The third-person mode started on the player, with the values a test sets in "Default".
struct ThirdPersonRig : CameraRig {
    // Members are built in this order: the mode must exist before the table can be looked up on
    // its object.
    ThirdPersonCameraMode& mode = AddMode<ThirdPersonCameraMode, Config::ThirdPersonConfig>("ThirdPerson");
    Config::Config& table = *mode.gameObject().GetComponent<Config::Config>();

    ThirdPersonRig() {
        // Only the first pair spells out its type, and the others take theirs from it. The zero
        // spring and unit speeds make results easy to predict: a rotate input of 1 turns the
        // camera by 1 rad in a step.
        for (auto [key, value] : {std::pair{"Spring", 0.f},
                                  {"RotationSpeedX", 1.f},
                                  {"RotationSpeedY", 1.f},
                                  {"RotationYMax", 80.f},
                                  {"RotationYMin", -80.f},
                                  {"DefaultYRotation", 0.f},
                                  {"AutoYRotation", 0.f},
                                  {"FollowCoef", 1.f},
                                  {"Distance", 4.f}})
            SetRange(table, key, value);
        // With no dead zone and no offset, the followed point is the player's own position.
        table.SetVector2("Default", "DeadZone", {0.f, 0.f});
        table.SetVector3("Default", "TargetOffset", {0.f, 0.f, 0.f});
        SetSlot(InputType::Rotate, engine::Vector2(0.f));
        // Comes last, so the first frame already finds the table values and a zero rotate input.
        Start(mode);
    }
    /// Past the activation hold, with the target standing still.
    void Settle() { world.Step(60, 0.02f); }
};

TEST(ThirdPersonFollow, WithoutSpringOrDeadZoneTheFollowedPositionIsTheMovingAverage) {
    ThirdPersonRig rig;
    PositionFilter expected(10, 1.f);
    // The filter needs the same starting history as the mode, or the first averages would differ.
    expected.Reset(rig.player.transform().position());
    for (int frame = 1; frame <= 12; ++frame) {
        // The player moves before the step and the filter is fed after it, so both sample the same
        // position.
        rig.player.transform().SetPosition({0.f, 0.f, 0.5f * frame});
        rig.world.Step(1, 0.02f);  // one physics step a frame
        expected.AddSample(rig.player.transform().position());
        EXPECT_NEAR(glm::length(rig.mode.targetPos - expected.GetValue()), 0.f, 1e-4f) << frame;
    }
}

// Uses the plain rig, because ThirdPersonRig starts its mode in the constructor, before the player
// could be moved away from the origin.
TEST(ThirdPersonFollow, AFrameWithoutAPhysicsStepRightAfterActivationFollowsTheTarget) {
    CameraRig rig;
    auto& mode = rig.AddMode<ThirdPersonCameraMode, Config::ThirdPersonConfig>("ThirdPerson");
    auto& table = *mode.gameObject().GetComponent<Config::Config>();
    SetRange(table, "Spring", 0.f);
    table.SetVector2("Default", "DeadZone", {0.f, 0.f});
    rig.player.transform().SetPosition({7.f, 0.f, 9.f});
    rig.Start(mode, 0.005f);  // no physics step in this frame
    EXPECT_EQ(mode.targetPos, engine::Vector3(7.f, 0.f, 9.f));
    // A jump of about 11.4 units from the origin would show up as a huge speed over 0.005 s.
    EXPECT_LT(mode.targetVelocity, 1.f);
}

TEST(ThirdPersonFollow, WithASpringTheFollowedPositionTrailsAndCatchesUp) {
    ThirdPersonRig rig;
    SetRange(rig.table, "Spring", 0.3f);
    rig.Settle();
    rig.player.transform().SetPosition({0.f, 0.f, 3.f});
    // After 0.3 s the position must have left the start and not yet arrived. The bounds are wide,
    // so the exact path of the spring doesn't matter.
    rig.world.Step(15, 0.02f);
    EXPECT_GT(rig.mode.targetPos.z, 0.2f);
    EXPECT_LT(rig.mode.targetPos.z, 2.5f);
    rig.world.Step(150, 0.02f);
    EXPECT_NEAR(rig.mode.targetPos.z, 3.f, 0.01f);
}

TEST(ThirdPersonFollow, TheDeadZoneHoldsSmallOffsetsAndFollowsLargeOnesToItsEdge) {
    ThirdPersonRig rig;
    rig.table.SetVector2("Default", "DeadZone", {1.f, 2.f});
    rig.Settle();  // the camera looks along +z from behind the player
    // 0.8 to the side lies inside the sideways limit of 1, so nothing moves.
    rig.player.transform().SetPosition({0.8f, 0.f, 0.f});
    rig.world.Step(30, 0.02f);
    EXPECT_NEAR(glm::length(rig.mode.targetPos), 0.f, 1e-4f);

    // 3 along the view passes the limit of 2, so the followed position moves up by the excess, 3 -
    // 2 = 1.
    rig.player.transform().SetPosition({0.f, 0.f, 3.f});
    rig.world.Step(30, 0.02f);
    EXPECT_NEAR(rig.mode.targetPos.z, 1.f, 0.02f);  // the offset is back at 2 along the view
}

TEST(ThirdPersonTurning, RotateInputTurnsPerStepAndThePitchStopsAtItsLimit) {
    ThirdPersonRig rig;
    SetRange(rig.table, "RotationSpeedY", 0.05f);
    SetRange(rig.table, "RotationYMax", 30.f);
    rig.Settle();
    const float pitch = rig.CameraAngles().y;
    rig.SetSlot(InputType::Rotate, engine::Vector2(0.f, 1.f));
    rig.world.Step(1, 0.02f);
    EXPECT_NEAR(rig.CameraAngles().y - pitch, 0.05f, 1e-4f);

    // One step of 5 rad would go far past the limit. The table's positive maximum bounds the
    // negative, downward side of the camera angle: 30 degrees gives about -0.5236 rad.
    SetRange(rig.table, "RotationSpeedY", 5.f);
    rig.SetSlot(InputType::Rotate, engine::Vector2(0.f, -1.f));
    rig.world.Step(1, 0.02f);
    EXPECT_NEAR(rig.CameraAngles().y, 30.f * -0.017453292f, 1e-4f);  // 30 table degrees down
}

TEST(ThirdPersonTurning, TheYawFollowsSidewaysRunning) {
    ThirdPersonRig rig;
    rig.SetSlot(InputType::Move, engine::Vector2(1.f, 0.f));
    rig.world.Step(100, 0.02f);  // 2 s after the last rotate input
    float x = 0.f;
    float lastYaw = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
        x += 4.f * 0.02f;
        rig.player.transform().SetPosition({x, 0.f, 0.f});
        rig.world.Step(1, 0.02f);
        const float yaw = rig.CameraAngles().x;
        // The first frames are skipped while the averaged speed still builds up. After that, 0.08
        // units a frame turn the yaw by 0.08 * 0.2 = 0.016 rad.
        if (frame >= 12) {
            EXPECT_NEAR(yaw - lastYaw, 4.f * 0.02f * 0.2f, 1e-4f) << frame;
        }
        // Kept up to date in the skipped frames too, so frame 12 is compared with frame 11.
        lastYaw = yaw;
    }
}

TEST(ThirdPersonTurning, ATeleportCapsTheSpeedEstimate) {
    ThirdPersonRig rig;
    rig.Settle();
    rig.player.transform().SetPosition({100.f, 0.f, 0.f});
    rig.world.Step(1, 0.02f);
    // 100 units in one step would mean 5000 a second. The estimate stops at 250, the speed of a 5
    // unit move.
    EXPECT_FLOAT_EQ(rig.mode.targetVelocity, 5.f / 0.02f);
}

TEST(ThirdPersonReturn, TheCameraSwingsBackBehindTheTargetAfterTheTimeout) {
    ThirdPersonRig rig;
    rig.Settle();
    rig.SetSlot(InputType::Rotate, engine::Vector2(1.f, 0.f));
    rig.world.Step(1, 0.02f);
    // The slot has to be cleared, or the camera would go on turning and the wait would keep
    // starting anew.
    rig.SetSlot(InputType::Rotate, engine::Vector2(0.f, 0.f));
    const float turned = rig.CameraAngles().x;
    ASSERT_NEAR(turned, 1.f, 1e-3f);
    rig.world.Step(50, 0.02f);  // 1.0 s: still waiting
    EXPECT_NEAR(rig.CameraAngles().x, turned, 1e-4f);
    EXPECT_TRUE(rig.mode.hasRotated);
    rig.world.Step(10, 0.02f);  // past 1.1 s: returning
    EXPECT_LT(rig.CameraAngles().x, turned - 0.05f);
    // Another 2 s let the return finish, which also clears hasRotated.
    rig.world.Step(100, 0.02f);
    EXPECT_NEAR(rig.CameraAngles().x, 0.f, 0.1f);
    EXPECT_FALSE(rig.mode.hasRotated);
}

TEST(ThirdPersonReturn, HoldingResetKeepsTheCameraBehindUntilATenthAfterTheRelease) {
    ThirdPersonRig rig;
    rig.player.transform().SetRotation(engine::Euler(0.f, 90.f, 0.f));  // facing +x
    rig.Settle();
    rig.SetSlot(InputType::Reset, true);
    // Without the reset this input would turn the camera 1 rad in the first step, so an unchanged
    // yaw shows that the reset wins.
    rig.SetSlot(InputType::Rotate, engine::Vector2(1.f, 0.f));
    for (int frame = 0; frame < 5; ++frame) {
        rig.world.Step(1, 0.02f);
        EXPECT_NEAR(rig.CameraAngles().x, 1.5707964f, 1e-3f);
    }
    rig.SetSlot(InputType::Reset, false);
    rig.SetSlot(InputType::Rotate, engine::Vector2(0.3f, 0.f));
    rig.world.Step(3, 0.02f);  // 0.06 s after the release: still held
    EXPECT_NEAR(rig.CameraAngles().x, 1.5707964f, 1e-3f);
    // These steps end at 0.08 and 0.1 s. One free step adds 0.3 rad, enough to pass the 0.2 asked
    // for below.
    rig.world.Step(2, 0.02f);
    EXPECT_GT(rig.CameraAngles().x, 1.5707964f + 0.2f);  // the rotate input turns it again
}

TEST(ThirdPersonAutoAim, APressTurnsTowardTheTargetForItsDurationOnly) {
    ThirdPersonRig rig;
    auto& aiming =
        rig.world.CreateObject("TargetManager").AddComponent<Game::GlobalComponent::TargetManager>();
    engine::GameObject& enemy = rig.world.CreateObject("Enemy");
    // To the right of the player, so a turn toward it raises the yaw.
    enemy.transform().SetPosition({20.f, 0.f, 0.f});
    aiming.AutoAimTarget = &enemy.transform();
    rig.mode.AutoReset = false;
    rig.Settle();
    // Without a crosshair the service starts with auto-aim off; switched on, the target counts.
    aiming.UseAutoAim = true;
    const float start = rig.CameraAngles().x;

    rig.SetSlot(InputType::Aim, true);
    rig.world.Step(12, 0.02f);  // a little over 0.2 s
    EXPECT_TRUE(rig.mode.currentAutoAimPerformed);
    const float turned = rig.CameraAngles().x;
    EXPECT_GT(turned, start + 0.01f);
    rig.world.Step(10, 0.02f);
    EXPECT_NEAR(rig.CameraAngles().x, turned, 1e-4f);  // free again while the aim is held

    rig.SetSlot(InputType::Aim, false);
    // One frame without the aim lets the mode see the release, so the next frame counts as a new
    // press.
    rig.world.Step(1, 0.02f);
    rig.SetSlot(InputType::Aim, true);
    rig.world.Step(5, 0.02f);
    EXPECT_GT(rig.CameraAngles().x, turned + 0.005f);
}

TEST(ThirdPersonSets, ASelectedSetBlendsWithItsEasingOverItsTransitionTime) {
    ThirdPersonRig rig;
    rig.Settle();
    const float time = *rig.table.Transitions->Find("Aim");
    const float from = rig.camera.fieldOfView;
    const float to = rig.table.GetFloat("Aim", "FOV");
    // With equal values the blend would be invisible and the checks below would prove nothing.
    ASSERT_NE(from, to);
    EXPECT_TRUE(rig.mode.SetCameraConfigMode("Aim"));
    // The refused name must also leave the running blend alone, which the loop below would notice.
    EXPECT_FALSE(rig.mode.SetCameraConfigMode("NoSuchSet"));
    const int frames = int(std::lround(time / 0.02f));
    for (int frame = 1; frame <= frames; ++frame) {
        rig.world.Step(1, 0.02f);
        // The frame count is rounded, so the last frame can lie past the end: 13 frames of 0.02 s
        // over 0.25 s give 1.04, cut to 1.
        const float t = std::min(1.f, frame * 0.02f / time);
        EXPECT_NEAR(rig.camera.fieldOfView, Game::Character::Utils::Interpolation::LerpS2(from, to, t), 0.05f)
            << frame;
    }
    EXPECT_FLOAT_EQ(rig.camera.fieldOfView, to);
}

TEST(ThirdPersonActivation, TheCameraStartsBehindTheTargetAtTheDefaultPitchAndDistance) {
    ThirdPersonRig rig;
    // This and the new pose come after the start, so the mode has to place the camera anew in the
    // ten frames that follow.
    SetRange(rig.table, "DefaultYRotation", 20.f);
    rig.player.transform().SetPosition({5.f, 0.f, 5.f});
    rig.player.transform().SetRotation(engine::Euler(0.f, 180.f, 0.f));
    rig.world.Step(10, 0.02f);
    const engine::Vector2 angles = rig.CameraAngles();
    // Half a turn may read as plus or minus pi, hence the absolute value.
    EXPECT_NEAR(std::fabs(angles.x), 3.1415927f, 1e-3f);
    EXPECT_NEAR(angles.y, -20.f * 0.017453292f, 1e-4f);
    EXPECT_NEAR(glm::length(rig.camera.transform().position() - rig.player.transform().position()), 4.f,
                1e-3f);
}

/// A set that turns the camera off the target's heading (the "YawOffset" key a table text can
/// add), entered after the camera was turned a little to one side.
struct YawOffsetCase {
    std::string name;
    /// Rotate input for one frame before the set is selected: the side the camera stands on.
    float turn;
    /// The sign of the yaw the camera settles at.
    float side;
};

class ThirdPersonYawOffset : public ::testing::TestWithParam<YawOffsetCase> {
  protected:
    /// Adds the set "Wall": turned 60 degrees, the aim point 1 to the camera's right.
    static void AddWallSet(Config::Config& table) {
        using Config::ParamSetBuilder;
        // Starts from a copy of the default set, so "Wall" differs from it in just the two keys
        // laid over it.
        Config::ParamSet wall = ParamSetBuilder::Copy(*table.Params->Find("Default"));
        Config::Config::CopyParams(ParamSetBuilder()
                                       .Range("YawOffset", 60, -180, 180)
                                       .Vector3("TargetOffset", {1.f, 0.f, 0.f})
                                       .Build(),
                                   wall);
        table.Params->Set("Wall", std::move(wall));
        table.Transitions->Set("Wall", 0.25f);
    }
};

TEST_P(ThirdPersonYawOffset, TheCameraTurnsToTheSideItStandsOnAndComesBackBehindAfterwards) {
    ThirdPersonRig rig;
    AddWallSet(rig.table);
    rig.Settle();  // behind the target, which faces +z: a wall ahead of him
    rig.SetSlot(InputType::Rotate, engine::Vector2(GetParam().turn, 0.f));
    rig.world.Step(1, 0.02f);
    rig.SetSlot(InputType::Rotate, engine::Vector2(0.f));
    ASSERT_TRUE(rig.table.SetCameraMode("Wall"));
    // 3 s, well beyond the 0.25 s transition and the return timeout of about 1.1 s.
    rig.world.Step(150, 0.02f);
    // At +60 degrees the camera's right is (0.5, 0, -0.87), so an offset of 1 moves the aim point
    // back by 0.87. At -60 degrees the right has z = +0.87, so the check below holds there only if
    // the sideways offset is mirrored.
    EXPECT_NEAR(rig.CameraAngles().x, GetParam().side * glm::radians(60.f), 0.05f)
        << "turned off his heading";
    // On either side the aim point moves out from the wall, not into it.
    EXPECT_NEAR(rig.mode.cameraTarget.z - rig.player.transform().position().z, -std::sin(glm::radians(60.f)),
                0.05f);
    ASSERT_TRUE(rig.table.SetCameraMode("Default"));
    rig.world.Step(150, 0.02f);
    EXPECT_NEAR(rig.CameraAngles().x, 0.f, 0.1f) << "behind him again";
}

// A positive yaw looks toward +x, so the camera itself stands on the -x side, to the left of a
// target facing +z.
INSTANTIATE_TEST_SUITE_P(Sides, ThirdPersonYawOffset,
                         ::testing::Values(YawOffsetCase{"StandingLeftOfHim", 0.2f, 1.f},
                                           YawOffsetCase{"StandingRightOfHim", -0.2f, -1.f}),
                         testing_support::ByName{});

}  // namespace
}  // namespace camera_test
