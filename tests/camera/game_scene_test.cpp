#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "camera/modes/ThirdPersonCameraMode.h"
#include "content/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "support/InputRig.h"

namespace camera_test {
namespace {

using Game::Character::CameraManager;

TEST(GameSceneCamera, TheGameSceneStartsTheThirdPersonCameraOnThePlayerStandIn) {
    testing_support::InputRig rig;
    engine::EventSystem events{rig.world, rig.input};
    content::RegisterScenes(rig.world.sceneRegistry());
    rig.world.LoadSceneNow("Game");
    rig.world.Step(3, 0.02f);

    CameraManager& manager = CameraManager::Instance();
    ASSERT_NE(manager.GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(manager.GetCurrentCameraMode()->Type(), Game::Character::Modes::Type::ThirdPerson);
    EXPECT_EQ(manager.CameraModes().size(), 4u);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(manager.ViewCamera.Get(), engine::Camera::main());
    engine::GameObject* player = rig.world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager.CameraTarget.Get(), &player->transform());

    player->transform().SetPosition({30.f, 0.f, 30.f});
    rig.world.Step(150, 0.02f);
    const float distance =
        glm::length(engine::Camera::main()->transform().position() - player->transform().position());
    EXPECT_LT(distance, 12.f);
}

}  // namespace
}  // namespace camera_test
