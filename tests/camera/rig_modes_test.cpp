/*
 * Builds the game's own camera rig and switches it to each of its other modes by type, one mode
 * per test case. The shared test body sets up a world with a tagged player, lets the rig settle
 * for two frames, switches, then moves the player for 90 frames while checking that the pose stays
 * sound. It then hands a RigRun to the function named in the case, which judges where that mode
 * should have put the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/CameraManager.h"
#include "camera/modes/CameraMode.h"
#include "camera/modes/ShopCameraMode.h"
#include "content/camera/GameCamera.h"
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

/// What a test saw of the camera: its pose when the switch was made and at the end.
struct RigRun {
    // Held by value because it must outlive the movement; the transforms below are references, so
    // they show the pose at the end of the run.
    engine::Vector3 startPosition;
    const engine::Transform& view;
    const engine::Transform& player;
    Game::Character::Modes::CameraMode& mode;

    /// The camera looks at `point`.
    testing::AssertionResult LooksAt(const engine::Vector3& point) const {
        const float along = glm::dot(view.forward(), glm::normalize(point - view.position()));
        // A cosine of 0.999 allows about 2.6 degrees of error. A point at the camera's own
        // position normalises to NaN and fails.
        if (along > 0.999f) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "looks off by " << glm::degrees(std::acos(std::min(along, 1.f))) << " degrees";
    }
    // Heading in degrees, measured from +z towards +x: a forward of (1, 0, 1) gives 45, and (1, 0,
    // 0) gives 90.
    float Yaw() const { return glm::degrees(std::atan2(view.forward().x, view.forward().z)); }
};

struct RigModeCase {
    const char* name;
    Type type;
    /// The table class the mode reads; empty for none.
    std::string table;
    /// Where the mode has put the camera after a while.
    void (*where)(const RigRun&);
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
    // The player is placed and tagged before the rig is built, so the rig has it from its first
    // frame.
    player.transform().SetPosition({2.f, 0.f, 3.f});
    content::BuildGameCamera(world);
    world.Step(2, 1.f / 60.f);
    CameraManager& manager = CameraManager::Instance();
    engine::Transform& view = manager.ViewCamera->transform();
    // A copy taken just before the switch, once the starting camera has settled; the checks on
    // moved or unmoved cameras compare with it.
    const engine::Vector3 startPosition = view.position();

    Game::Character::Modes::CameraMode* mode = manager.SetMode(GetParam().type);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->gameObject().activeInHierarchy());
    Game::Character::Config::Config* table = mode->Configuration();
    // A mode without a table returns null here, which has to match the empty name in its case.
    EXPECT_EQ(table ? table->ClassName() : "", GetParam().table);
    const bool hasFov = table && table->IsFloat("FOV");
    // Changed after the switch, so the lens can reach this value only if the running mode reads
    // its table. Modes without an FOV entry skip the check.
    if (hasFov) table->SetFloat("Default", "FOV", 42.f);

    for (int frame = 0; frame < 90; ++frame) {
        // The player moves before the step, so the last frame sees its final position, x = 2 +
        // 0.02 * 89 = 3.78. Moving it afterwards would leave the eye check one frame behind.
        player.transform().SetPosition({2.f + 0.02f * float(frame), 0.f, 3.f});
        world.Step(1, 1.f / 60.f);
        const engine::Vector3 at = view.position();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "frame " << frame;
        ASSERT_NEAR(glm::length(view.forward()), 1.f, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(manager.GetCurrentCameraMode(), mode);
    EXPECT_FALSE(manager.IsInTransition()) << "the blend from the third-person camera ended";
    if (hasFov) {
        EXPECT_NEAR(manager.ViewCamera->fieldOfView, 42.f, 1e-3f) << "placed with its table";
    }
    // The references in RigRun point into the world, so the check has to run before this test
    // returns.
    GetParam().where(RigRun{startPosition, view, player.transform(), *mode});
}

void NearTheItem(const RigRun& run) {
    // A reference cast throws if the switch produced another kind of mode, which fails the test.
    auto& shop = dynamic_cast<Game::Character::Modes::ShopCameraMode&>(run.mode);
    const engine::Vector3 goal = shop.positionFinder->transform().position();
    // Easing is still under way after 1.5 seconds, so closing a tenth of the gap is enough.
    EXPECT_LT(glm::length(goal - run.view.position()), glm::length(goal - run.startPosition) * 0.9f);
}
void AtTheEyes(const RigRun& run) {
    // Compared with the final player position, so a camera that lagged behind the walk would fail.
    EXPECT_LT(glm::length(run.view.position() - run.player.position()), 1e-4f);
}
void WhereItWas(const RigRun& run) {
    // No key is pressed and the player walks off, yet the camera must not follow.
    EXPECT_LT(glm::length(run.view.position() - run.startPosition), 1e-4f);
}
void AtTheHead(const RigRun& run) {
    EXPECT_TRUE(run.LooksAt(run.player.position() + engine::Vec3::Up));
}
void AtItsAimPoint(const RigRun& run) {
    // Uses the mode's own aim point rather than the player's position, so an offset between the
    // two does not matter.
    EXPECT_TRUE(run.LooksAt(run.mode.cameraTarget));
}
void AtItsYawBehindThePlayer(const RigRun& run) {
    EXPECT_NEAR(run.Yaw(), 45.f, 0.05f);
    EXPECT_TRUE(run.LooksAt(run.mode.cameraTarget));
}

// Type::None is a real mode with a table of its own, not the absence of one. The Shop case is the
// one that expects no table.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameCameraModes,
    ::testing::Values(RigModeCase{"Shop", Type::Shop, "", NearTheItem},
                      RigModeCase{"FirstPerson", Type::FPS, "FPSConfig", AtTheEyes},
                      RigModeCase{"Debug", Type::Debug, "DebugConfig", WhereItWas},
                      RigModeCase{"Empty", Type::None, "EmptyConfig", WhereItWas},
                      RigModeCase{"LookAt", Type::LookAt, "LookAtConfig", AtTheHead},
                      RigModeCase{"Orbit", Type::Orbit, "OrbitConfig", AtItsAimPoint},
                      RigModeCase{"RolePlaying", Type::RPG, "RPGConfig", AtItsYawBehindThePlayer},
                      RigModeCase{"Strategy", Type::RTS, "RTSConfig", AtItsYawBehindThePlayer}),
    testing_support::ByName());

}  // namespace
}  // namespace camera_test
