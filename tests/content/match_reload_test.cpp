// The match's scene-wide instances across scene loads: a match ends with a load, and the next
// "Game" must find its own zone, manager and spawner, never those of the scene that went.
#include <gtest/gtest.h>

#include <memory>

#include "content/Scenes.h"
#include "engine/input/VirtualInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/BotSpawnManager.h"
#include "match/GameplayFlowManager.h"
#include "match/Zone.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace {

using Game::GlobalComponent::BotSpawnManager;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::Zone;

class MatchReloadTest : public ::testing::Test {
  protected:
    testing_support::Profile profile;
    std::unique_ptr<testing_support::TestWorld> world;
    engine::VirtualInput virtuals;  // the on-screen controls register with it

    void SetUp() override {
        // The first-run benchmark is not what these tests are about.
        engine::PlayerPrefs::SetInt("PerformanceDetected", 1);
        world = std::make_unique<testing_support::TestWorld>();
        content::RegisterScenes(world->sceneRegistry());
    }
    void TearDown() override { world.reset(); }
};

TEST_F(MatchReloadTest, TheNextMatchFindsItsOwnZoneManagerAndSpawnerAndTheMenuNone) {
    world->LoadSceneNow("Game");
    world->Step(2);
    if (!Zone::Instance()) GTEST_SKIP() << "the match has no safe zone";
    GameplayFlowManager* first = GameplayFlowManager::TryInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Zone::Instance(), first->Zone.Get());

    world->LoadSceneNow("Menu");
    world->Step(2);
    EXPECT_EQ(GameplayFlowManager::TryInstance(), nullptr);
    EXPECT_EQ(Zone::Instance(), nullptr) << "the zone of the unloaded match is still registered";
    EXPECT_EQ(BotSpawnManager::TryInstance(), nullptr);

    world->LoadSceneNow("Game");
    world->Step(2);
    GameplayFlowManager* second = GameplayFlowManager::TryInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Zone::Instance(), second->Zone.Get());
    ASSERT_NE(BotSpawnManager::TryInstance(), nullptr);
    EXPECT_EQ(BotSpawnManager::TryInstance()->gameObject().scene(), second->gameObject().scene());
}

}  // namespace
