// The game camera of the "Game" scene wakes with the match, whichever way the player enters it:
// the flight of the air drop, or straight into the street.
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "content/Scenes.h"
#include "engine/input/VirtualInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/GameplayFlowManager.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using Game::Character::CameraManager;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::PlayerRespawnOptions;

struct StartMode {
    const char* name;
    PlayerRespawnOptions mode;
};

// The profile and the virtual input belong to the fixture, so they exist before the world made in
// the test body and outlive it.
class MatchCameraTest : public ::testing::TestWithParam<StartMode> {
  protected:
    testing_support::Profile profile;
    engine::VirtualInput virtuals;  // the on-screen controls register with it

    // Runs before the test body, so the key is already stored when the scene loads.
    void SetUp() override { engine::PlayerPrefs::SetInt("PerformanceDetected", 1); }
};

TEST_P(MatchCameraTest, TheCameraWakesWhenTheMatchStarts) {
    testing_support::TestWorld world;
    content::RegisterScenes(world.sceneRegistry());
    world.LoadSceneNow("Game");
    GameplayFlowManager* match = GameplayFlowManager::TryInstance();
    CameraManager* camera = CameraManager::TryInstance();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(camera, nullptr);
    // Set after the load, which creates the manager, but before the first frame, so that the match
    // starts in this mode.
    match->PlayerRespawn = GetParam().mode;
    EXPECT_FALSE(camera->IsAwaked()) << "the camera woke before the match";
    // Allows at most five frames, 0.1 seconds of game time, and stops as soon as the camera is
    // awake.
    for (int frame = 0; frame < 5 && !camera->IsAwaked(); ++frame) world.Frame(0.02f);
    EXPECT_TRUE(camera->IsAwaked());
}

// Runs the test once per start mode, each with its own fixture and world. A new mode is covered
// only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Modes, MatchCameraTest,
                         ::testing::Values(StartMode{"AirDrop", PlayerRespawnOptions::AirDrop},
                                           StartMode{"Classic", PlayerRespawnOptions::Classic},
                                           StartMode{"Random", PlayerRespawnOptions::Random}),
                         testing_support::ByName());

}  // namespace
