/*
 * Runs the city scene with scripted fingers and checks that the camera follows the player and
 * obeys the look pad. A finger's movement goes through the input rig to the pad, which writes a
 * virtual axis; the camera's input manager reads that axis into its Rotate slot, and the camera
 * mode turns by it. The tests look at both ends of this path: the slot within a single frame, and
 * the camera's heading after a longer drag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraManager.h"
#include "camera/modes/ThirdPersonCameraMode.h"
#include "content/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "input/InputManager.h"
#include "support/CityScene.h"
#include "support/InputRig.h"

namespace camera_test {
namespace {

using Game::Character::CameraManager;

/// The "Game" scene with input and the interface's events, as the executable runs it.
struct GameSceneCamera : ::testing::Test {
    void SetUp() override {
        content::RegisterScenes(rig.world.sceneRegistry());
        testing_support::LoadCityWithoutMatch(rig.world);
    }
    // Must stay ahead of `events`, which is built from this rig's world and input and is destroyed
    // before them.
    testing_support::InputRig rig;
    engine::EventSystem events{rig.world, rig.input};
};

TEST_F(GameSceneCamera, TheGameSceneStartsTheThirdPersonCameraOnThePlayerStandIn) {
    rig.world.Step(3, 0.02f);

    CameraManager& manager = CameraManager::Instance();
    ASSERT_NE(manager.GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(manager.GetCurrentCameraMode()->Type(), Game::Character::Modes::Type::ThirdPerson);
    EXPECT_EQ(manager.CameraModes().size(), 13u) << "one mode of every type";
    EXPECT_EQ(manager.CameraModes().count(Game::Character::Modes::Type::Dead), 1u);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(manager.ViewCamera.Get(), engine::Camera::main());
    engine::GameObject* player = rig.world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager.CameraTarget.Get(), &player->transform());

    // A sudden jump of the target, followed by 3 s (150 frames of 0.02 s) in which the camera has
    // to catch up.
    player->transform().SetPosition({30.f, 0.f, 30.f});
    rig.world.Step(150, 0.02f);
    const float distance =
        glm::length(engine::Camera::main()->transform().position() - player->transform().position());
    EXPECT_LT(distance, 12.f);
}

TEST_F(GameSceneCamera, ADragOnTheLookPadTurnsTheCameraAroundThePlayer) {
    rig.world.Step(30, 0.02f);
    engine::Transform& camera = engine::Camera::main()->transform();
    engine::Transform& player = rig.world.FindWithTag("Player")->transform();
    auto heading = [&] {
        // Seen from the player on the ground plane: 0 degrees is +z and 90 is +x, and the camera's
        // height plays no part.
        engine::Vector3 toCamera = camera.position() - player.position();
        return glm::degrees(std::atan2(toCamera.x, toCamera.z));
    };
    const float before = heading();

    // A finger on the right half of the screen, above the buttons (the look pad), sweeps left.
    const engine::Vector2 screen = rig.input.screenSize();
    engine::Vector2 finger{screen.x * 0.75f, screen.y * 0.9f};
    rig.script.PressFinger(0, finger);
    // The press gets a frame of its own, so the finger is down before it moves. The 20 moves of 12
    // pixels then make a sweep of 240.
    rig.world.Step(1, 0.02f);
    for (int i = 0; i < 20; ++i) {
        finger.x -= 12.f;
        rig.script.MoveFinger(0, finger);
        rig.world.Step(1, 0.02f);
    }
    rig.script.ReleaseFinger(0);
    rig.world.Step(5, 0.02f);

    float turned = std::abs(heading() - before);
    // Headings lie between -180 and 180, so a turn across the back looks too large: 170 to -175
    // differs by 345, which folds to the real 15.
    if (turned > 180.f) turned = 360.f - turned;
    EXPECT_GT(turned, 2.f) << "the camera heading did not follow the drag";
}

// The camera manager is built before the controls, so only the declared order puts the look
// pad's write before the camera's read of the slots in the same frame.
TEST_F(GameSceneCamera, TheCameraReadsTheLookPadInTheFrameTheFingerMoves) {
    rig.world.Step(30, 0.02f);
    auto rotate = [] {
        return Game::Character::InputManager::Instance().GetInput(Game::Character::InputType::Rotate,
                                                                  engine::Vector2(0.f));
    };

    const engine::Vector2 screen = rig.input.screenSize();
    engine::Vector2 finger{screen.x * 0.75f, screen.y * 0.9f};
    rig.script.PressFinger(0, finger);
    rig.world.Step(1, 0.02f);
    finger.x -= 12.f;
    rig.script.MoveFinger(0, finger);
    rig.world.Step(1, 0.02f);

    // The pad reports movement as a share of the longer screen side; if that were 1280, 12 pixels
    // to the left would give -0.009375.
    const float moved = -12.f / std::max(screen.x, screen.y);
    EXPECT_FLOAT_EQ(rig.virtuals.GetAxis("Horizontal_R"), moved);
    EXPECT_FLOAT_EQ(rotate().x, moved) << "the camera read the slots before the pad wrote them";

    rig.script.ReleaseFinger(0);
    rig.world.Step(1, 0.02f);
    // The release has to reach the slot within one frame too, or the camera would go on turning
    // with no finger down.
    EXPECT_EQ(rotate().x, 0.f);
}

}  // namespace
}  // namespace camera_test
