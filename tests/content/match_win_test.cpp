// The winning end of a match in the real "Game" scene: a hero nothing can kill outlasts every
// other participant, the result panel shows him first with the win title and what the match
// counted, the experience is granted, the profile's match state is cleared and the menu loads once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuickMatch.h"
#include "character/HitEntity.h"
#include "character/PlayerInfoManager.h"
#include "content/Scenes.h"
#include "core/BaseProfile.h"
#include "engine/base/Random.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Text.h"
#include "match/GameplayFlowManager.h"
#include "match/ResultPanel.h"
#include "match/Zone.h"
#include "player/PlayerInteractionsManager.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace {

using Game::Character::PlayerInfoManager;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::PlayerInteractionsManager;
using Game::GlobalComponent::Zone;

// A weapon's one-flag profile key: the soft reset deletes every one of them.
constexpr const char* kClearedBySoftReset = "Ak74";

class MatchWinTest : public ::testing::Test {
  protected:
    testing_support::Profile profile;
    std::unique_ptr<testing_support::TestWorld> world;
    engine::VirtualInput virtuals;  // the on-screen controls register with it

    void SetUp() override {
        // The device was measured on an earlier run: the menu comes up without the benchmark.
        BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
        engine::Random::Seed(3);
        world = std::make_unique<testing_support::TestWorld>();
        content::RegisterScenes(world->sceneRegistry());
    }
    void TearDown() override { world.reset(); }
    std::string Scene() const { return world->activeScene() ? world->activeScene()->name() : ""; }

    static std::string Line(const engine::Ref<engine::Text>& text) {
        return text ? text->text : std::string();
    }
};

TEST_F(MatchWinTest, AHeroNothingKillsWinsFirstPlaceWithTheMatchsCountsAndGoesBackToTheMenuOnce) {
    world->LoadSceneNow("Game");
    GameplayFlowManager* flow = GameplayFlowManager::TryInstance();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(flow->Zone) << "the match has no safe zone";
    content_test::QuickenMatch(*flow, *flow->Zone);
    world->Step(2);
    ASSERT_GT(flow->playersAtStartOfThisSession, 0) << "the match never started";
    const int startPlayers = flow->playersAtStartOfThisSession;

    std::vector<std::string> loads;
    world->sceneLoaded.Add(
        [&loads](engine::Scene& scene, engine::LoadSceneMode) { loads.push_back(scene.name()); });
    BaseProfile::StoreValue<std::string>("marker", kClearedBySoftReset);
    const int experienceBefore = PlayerInfoManager::Experience();
    const int levelBefore = PlayerInfoManager::Level();

    bool ended = false, heroDied = false;
    int alive = 0, kills = 0, pointsBefore = 0, pointsAfter = 0, aliveAtLeave = 0, killsAtLeave = 0;
    std::string title, rank, killLine, score;
    for (int frame = 0; frame < 60000 && Scene() == "Game"; ++frame) {
        GameplayFlowManager* now = GameplayFlowManager::TryInstance();
        Game::Character::HitEntity* hero = PlayerInteractionsManager::CurrentPlayer();
        if (!now || !hero) break;
        hero->Immortal = true;
        heroDied = heroDied || hero->IsDead();
        if (now->gameEnd && !ended) {
            ended = true;
            alive = now->AlivePlayers;
            kills = now->killedByPlayer;
        }
        (ended ? pointsAfter : pointsBefore) = now->playerPoints;
        aliveAtLeave = now->AlivePlayers;
        killsAtLeave = now->killedByPlayer;
        if (const Game::UI::ResultPanel* panel = now->ResultPanel.Get()) {
            title = Line(panel->TitleText);
            rank = Line(panel->RankText);
            killLine = Line(panel->KillText);
            score = Line(panel->ScoreText);
        }
        world->Frame(0.02f);
    }
    // A load asked for twice at the end would show as a second menu some frames later.
    world->Step(100);

    ASSERT_TRUE(ended) << "the match never ended";
    EXPECT_FALSE(heroDied);
    EXPECT_EQ(alive, 1) << "the hero alone is left";
    EXPECT_EQ(aliveAtLeave, alive) << "the participant count moved after the result";
    EXPECT_EQ(killsAtLeave, kills);
    const int total = (startPlayers - 1) * 20 + pointsBefore;
    EXPECT_EQ(pointsAfter, total);
    EXPECT_EQ(title, "胜利!");
    EXPECT_EQ(rank, "等级 #1");
    EXPECT_EQ(killLine, "击败 " + std::to_string(kills));
    EXPECT_EQ(score, "分数 " + std::to_string(total) + " pts.");
    EXPECT_TRUE(PlayerInfoManager::Experience() > experienceBefore ||
                PlayerInfoManager::Level() > levelBefore)
        << "no experience was granted";
    EXPECT_NE(BaseProfile::ResolveValue<std::string>(kClearedBySoftReset, std::string()), "marker")
        << "the profile's soft reset did not run";
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"}) << "the end loads the menu once";
}

}  // namespace
