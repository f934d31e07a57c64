#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/CameraManager.h"
#include "camera/modes/CameraMode.h"
#include "content/GameCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace camera_test {
namespace {

using Game::Character::CameraManager;
using Game::Character::Modes::Type;

struct RigModeCase {
    const char* name;
    Type type;
    /// The table class the mode reads; empty for none.
    std::string table;
};

class GameCameraModes : public ::testing::TestWithParam<RigModeCase> {};

/// The game's own camera rig, switched to each mode it carries and run for a while: the mode
/// takes its table, its steps run through the manager and it keeps the camera in a sound pose.
TEST_P(GameCameraModes, EachModeRunsWithItsTableThroughTheManager) {
    testing_support::TestWorld world;
    engine::ScriptedInput script;
    engine::Input keys{world, script};
    engine::VirtualInput virtuals;
    engine::GameObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    player.transform().SetPosition({2.f, 0.f, 3.f});
    content::BuildGameCamera(world);
    world.Step(2, 1.f / 60.f);
    CameraManager& manager = CameraManager::Instance();

    Game::Character::Modes::CameraMode* mode = manager.SetMode(GetParam().type);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->gameObject().activeInHierarchy());
    const std::string table = mode->Configuration() ? mode->Configuration()->ClassName() : "";
    EXPECT_EQ(table, GetParam().table);

    engine::Transform& view = manager.ViewCamera->transform();
    for (int frame = 0; frame < 90; ++frame) {
        player.transform().SetPosition({2.f + 0.02f * float(frame), 0.f, 3.f});
        world.Step(1, 1.f / 60.f);
        const engine::Vector3 at = view.position();
        const engine::Vector3 ahead = view.forward();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "frame " << frame;
        ASSERT_NEAR(glm::length(ahead), 1.f, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(manager.GetCurrentCameraMode(), mode);
    EXPECT_FALSE(manager.IsInTransition()) << "the blend from the third-person camera ended";
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCameraModes,
                         ::testing::Values(RigModeCase{"Shop", Type::Shop, ""},
                                           RigModeCase{"FirstPerson", Type::FPS, "FPSConfig"},
                                           RigModeCase{"Debug", Type::Debug, "DebugConfig"},
                                           RigModeCase{"Empty", Type::None, "EmptyConfig"},
                                           RigModeCase{"LookAt", Type::LookAt, "LookAtConfig"},
                                           RigModeCase{"Orbit", Type::Orbit, "OrbitConfig"},
                                           RigModeCase{"RolePlaying", Type::RPG, "RPGConfig"},
                                           RigModeCase{"Strategy", Type::RTS, "RTSConfig"}),
                         testing_support::ByName());

}  // namespace
}  // namespace camera_test
