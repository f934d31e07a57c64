#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CameraRig.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

using Game::GlobalComponent::FlyCameraMode;
using Game::GlobalComponent::VehicleCameraMode;

constexpr float kKmh = 1.f / 3.6f;

/// Values every chase test starts from: no spring, no dead zone, a slow steady automatic turn.
void ChaseDefaults(Config::Config& table) {
    for (auto [key, value] : {std::pair{"Spring", 0.f},
                              {"Distance", 5.f},
                              {"SpeedRollback", 0.f},
                              {"AutoResetTimeout", 0.5f},
                              {"WhenRotateSpeed", 20.f},
                              {"AutoTurnMinSpeed", 30.f},
                              {"AutoTurnMaxSpeed", 180.f},
                              {"AutoTurnAcceleration", 1.1f},
                              {"RotationYMax", 80.f},
                              {"RotationYMin", -80.f},
                              {"RotationSpeedX", 1.f},
                              {"RotationSpeedY", 1.f}})
        SetRange(table, key, value);
    table.SetBool("Default", "AutoReset", true);
    table.SetVector2("Default", "DeadZone", {0.f, 0.f});
    table.SetVector3("Default", "TargetOffset", {0.f, 0.f, 0.f});
}

/// A chase mode M with its table T started on the player, which moves at a set velocity.
template <class M, class T>
struct ChaseRig : CameraRig {
    M& mode = AddMode<M, T>("Chase");
    Config::Config* table = nullptr;
    engine::Vector3 velocity{0.f};

    ChaseRig() {
        Start(mode);  // the fly table reloads on activation: set the values afterwards
        table = mode.gameObject().template GetComponent<Config::Config>();
        ChaseDefaults(*table);
        if (table->IsFloat("DefaultYRotation")) SetRange(*table, "DefaultYRotation", 0.f);
    }
    /// Frames of 0.02 s (one physics step each) with the player moving at `velocity`.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            player.transform().Translate(velocity * 0.02f);
            world.Step(1, 0.02f);
        }
    }
    void RightStick(float x, float y) {
        virtuals.SetAxis("Horizontal_R", x);
        virtuals.SetAxis("Vertical_R", y);
    }
};

using VehicleRig = ChaseRig<VehicleCameraMode, Config::CarConfig>;
using FlyRig = ChaseRig<FlyCameraMode, Config::FlyConfig>;

TEST(VehicleCamera, FollowsTheVehicleBehindItAtItsDistance) {
    VehicleRig rig;
    rig.velocity = {0.f, 0.f, 10.f};
    rig.Drive(100);
    const engine::Vector3 offset = rig.player.transform().position() - rig.camera.transform().position();
    EXPECT_NEAR(glm::length(offset), 5.f, 0.05f);
    EXPECT_NEAR(rig.CameraAngles().x, 0.f, 1e-3f);
    // No dead zone: the followed position is the raw position, not the filter's lagging average.
    EXPECT_NEAR(glm::length(rig.mode.targetPos - rig.player.transform().position()), 0.f, 1e-3f);
}

struct RollbackCase {
    float speed;
    float share;
};

class VehicleRollback : public ::testing::TestWithParam<RollbackCase> {};

TEST_P(VehicleRollback, TheCameraPullsBackWithTheFilteredSpeed) {
    VehicleRig rig;
    SetRange(*rig.table, "SpeedRollback", 0.05f);
    rig.velocity = {0.f, 0.f, GetParam().speed};
    rig.Drive(30);
    EXPECT_NEAR(glm::length(rig.mode.FilteredVelocity()), GetParam().speed, 0.01f);
    EXPECT_NEAR(rig.mode.rollbackDistance, 5.f * GetParam().share, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VehicleRollback,
                         ::testing::Values(RollbackCase{10.f, 0.5f}, RollbackCase{20.f, 1.f},
                                           RollbackCase{40.f, 1.f}),
                         [](const auto& info) {
                             return "Speed" + testing_support::NamePart(info.param.speed);
                         });

TEST(VehicleCamera, AFastVehicleTurnsTheCameraTowardItsTravelUntilItIsSlow) {
    VehicleRig rig;
    rig.velocity = {30.f * kKmh, 0.f, 0.f};  // sideways to the camera, which looks along +z
    rig.Drive(20);
    EXPECT_FALSE(rig.mode.autoCameraVelocityTurn);  // still held behind after activation
    rig.Drive(150);
    EXPECT_TRUE(rig.mode.autoCameraVelocityTurn);
    EXPECT_NEAR(rig.CameraAngles().x, 1.5707964f, 0.02f);

    rig.velocity = {3.f * kKmh, 0.f, 0.f};
    rig.Drive(5);
    EXPECT_TRUE(rig.mode.autoCameraVelocityTurn);  // above a tenth of the threshold
    rig.velocity = {1.f * kKmh, 0.f, 0.f};
    rig.Drive(5);
    EXPECT_FALSE(rig.mode.autoCameraVelocityTurn);
}

TEST(VehicleCamera, TheTurnSpeedGrowsByTheAccelerationAndTheRightStickStopsIt) {
    VehicleRig rig;
    rig.player.transform().SetRotation(engine::Euler(0.f, 0.f, 0.f));
    rig.Drive(60);                            // past the hold, standing
    rig.velocity = {0.f, 0.f, -30.f * kKmh};  // reversing: travel points behind the camera
    rig.Drive(1);
    ASSERT_TRUE(rig.mode.autoCameraVelocityTurn);
    float speed = rig.mode.autoRotSpeed;
    EXPECT_NEAR(speed, 30.f * 1.1f, 1e-3f);  // from the lowest speed
    for (int i = 0; i < 5; ++i) {
        rig.Drive(1);
        EXPECT_NEAR(rig.mode.autoRotSpeed, std::min(speed * 1.1f, 180.f), 1e-3f);
        speed = rig.mode.autoRotSpeed;
    }
    rig.RightStick(0.1f, 0.f);
    rig.Drive(1);
    EXPECT_FALSE(rig.mode.autoCameraVelocityTurn);
    EXPECT_FLOAT_EQ(rig.mode.autoRotSpeed, 30.f);
    rig.RightStick(0.f, 0.f);
    rig.Drive(200);
    EXPECT_NEAR(std::fabs(rig.CameraAngles().x), 3.1415927f, 0.02f);  // looking along the reversing
}

TEST(FlyCamera, AGlideDownASlopeTurnsTheCameraAlongThePath) {
    FlyRig rig;
    const float slope = 20.f * 0.017453292f;
    rig.velocity = engine::Vector3(0.f, -std::sin(slope), std::cos(slope)) * 15.f;
    rig.Drive(200);
    EXPECT_NEAR(rig.mode.FlightPitch(), -slope, 1e-3f);
    EXPECT_NEAR(rig.CameraAngles().y, -slope, 0.01f);
    EXPECT_NEAR(rig.CameraAngles().x, 0.f, 0.01f);
}

TEST(FlyCamera, AVerticalClimbKeepsThePitchWithinAStepOfItsLimit) {
    FlyRig rig;
    SetRange(*rig.table, "RotationYMin", -40.f);  // up to 40 degrees upward
    rig.velocity = {0.f, 10.f, 0.01f};
    rig.Drive(200);
    EXPECT_GT(std::sin(rig.mode.FlightPitch()), 0.99f);  // straight up
    const float oneStep = 180.f * 0.02f * 0.017453292f;
    EXPECT_LE(rig.CameraAngles().y, 40.f * 0.017453292f + oneStep);
    EXPECT_GE(rig.CameraAngles().y, 40.f * 0.017453292f - oneStep);
}

TEST(FlyCamera, HoveringReturnsThePitchToLevel) {
    FlyRig rig;
    rig.velocity = {0.f, -5.f, 5.f};
    rig.Drive(100);
    ASSERT_LT(rig.CameraAngles().y, -0.3f);
    rig.velocity = engine::Vector3(0.f);
    rig.Drive(200);
    EXPECT_NEAR(rig.mode.FlightPitch(), 0.f, 1e-4f);
    EXPECT_FALSE(rig.mode.autoCameraVelocityTurn);
    EXPECT_NEAR(rig.CameraAngles().y, 0.f, 0.01f);
}

TEST(FlyCamera, WithoutSpringTheFollowedPositionIsTheRawPositionEveryFrame) {
    FlyRig rig;
    for (float frame : {0.005f, 0.02f, 0.05f}) {  // none, one and several physics steps
        rig.player.transform().Translate({0.f, 0.f, 1.f});
        rig.world.Step(1, frame);
        EXPECT_EQ(rig.mode.targetPos, rig.player.transform().position());
        EXPECT_NEAR(rig.mode.targetVelocity.z, 1.f / frame, 1e-2f / frame);
    }
}

TEST(FlyCamera, EachActivationReloadsTheTable) {
    FlyRig rig;
    auto& other = rig.AddProbe("Other", Modes::Type::ThirdPerson);
    const float fov = rig.table->GetFloat("Default", "FOV");
    SetRange(*rig.table, "FOV", fov + 10.f);
    rig.world.Step(1);
    EXPECT_FLOAT_EQ(rig.camera.fieldOfView, fov + 10.f);
    rig.manager.SetMode(&other, false);
    rig.manager.SetMode(&rig.mode, false);
    EXPECT_FLOAT_EQ(rig.table->GetFloat("Default", "FOV"), fov);
}

/// A chase mode M on its default table T, run at a fixed frame rate.
struct TurnRateCase {
    const char* name;
    bool fly;
    int fps;
};

class AutoTurnAtFrameRate : public ::testing::TestWithParam<TurnRateCase> {
  protected:
    /// The automatic turn speeds of the first frames of a reversing swing at 30 km/h, with the
    /// mode's shipped table, and the seconds the swing takes to look along the travel.
    template <class M, class T>
    void Swing(std::vector<float>& speeds, float& seconds) {
        CameraRig rig;
        M& mode = rig.AddMode<M, T>("Chase");
        const float frame = 1.f / float(GetParam().fps);
        rig.Start(mode, frame);
        const auto drive = [&](const engine::Vector3& velocity) {
            rig.player.transform().Translate(velocity * frame);
            rig.world.Step(1, frame);
        };
        for (int i = 0; i < 3 * GetParam().fps; ++i) drive(engine::Vector3(0.f));  // past the holds
        const engine::Vector3 reversing(0.f, 0.f, -30.f * kKmh);
        int frames = 0;
        while (frames < 60 * GetParam().fps && std::fabs(rig.CameraAngles().x) < 3.1415927f - 0.02f) {
            drive(reversing);
            ++frames;
            if (mode.autoCameraVelocityTurn && speeds.size() < 5) speeds.push_back(mode.autoRotSpeed);
        }
        seconds = float(frames) * frame;
    }
};

TEST_P(AutoTurnAtFrameRate, TheTurnSpeedGrowsEveryFrameAndAReversingSwingIsQuick) {
    std::vector<float> speeds;
    float seconds = 0.f;
    if (GetParam().fly)
        Swing<FlyCameraMode, Config::FlyConfig>(speeds, seconds);
    else
        Swing<VehicleCameraMode, Config::CarConfig>(speeds, seconds);
    // From the shipped lowest speed 5 by the shipped acceleration 1.1 a frame: a turn of a
    // fraction of a degree a frame must not read as no turn at all.
    ASSERT_EQ(speeds.size(), 5u);
    float expected = 5.f;
    for (float speed : speeds) {
        expected *= 1.1f;
        EXPECT_NEAR(speed, expected, 1e-3f);
    }
    EXPECT_LT(seconds, 5.f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoTurnAtFrameRate,
                         ::testing::Values(TurnRateCase{"Vehicle50Fps", false, 50},
                                           TurnRateCase{"Vehicle60Fps", false, 60},
                                           TurnRateCase{"Fly50Fps", true, 50},
                                           TurnRateCase{"Fly60Fps", true, 60}),
                         [](const ::testing::TestParamInfo<TurnRateCase>& info) { return info.param.name; });

}  // namespace
}  // namespace camera_test
