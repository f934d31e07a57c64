// The match's screens in the real "Game" scene: the HUD line, and the hero's death shown through
// the death panel with the result, the fades, the soft reset and the way back to the level list.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "core/BaseProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/DangerIndicator.h"
#include "match/GameplayFlowManager.h"
#include "match/LoadSceneController.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "support/GameScene.h"

namespace {

using engine::GameObject;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::PlayerDieManager;

// Loads the real game scene in the constructor and gives it five frames, so each test starts with
// the hero found and the screens set up. The tests then change match state or hurt the hero,
// advance the world by frames or seconds, and read the outcome from scene objects looked up by
// path.
class MatchScreensTest : public ::testing::Test {
  protected:
    testing_support::GameScene rig;
    // An alias into the rig, so the rig has to be declared before it.
    testing_support::TestWorld& world = rig.world;

    MatchScreensTest() {
        content::RegisterScenes(world.sceneRegistry());
        world.LoadSceneNow("Game");
        hero = world.FindWithTag("Player")->GetComponent<Game::Character::Player>();
        world.Step(5);
    }
    std::string Text(const std::string& path) { return world.Find(path)->GetComponent<engine::Text>()->text; }
    // A missing part yields a readable marker instead of a null access, so the comparison fails
    // with the path in its message. The death screen itself must exist.
    std::string ScreenText(const std::string& path) {
        engine::Transform* part = world.Find("UI/Canvas/Game/DeathScreen")->transform().Find(path);
        return part ? part->gameObject().GetComponent<engine::Text>()->text : "(" + path + " missing)";
    }
    /// The death screen's part at `path`, shown or not.
    GameObject& DeathScreen(const std::string& path) {
        return world.Find("UI/Canvas/Game/DeathScreen")->transform().Find(path)->gameObject();
    }
    float Alpha(const std::string& path) { return world.Find(path)->GetComponent<engine::Image>()->color.a; }
    Game::Character::Player& Hero() { return *hero; }
    Game::Character::Player* hero = nullptr;
};

TEST_F(MatchScreensTest, TheHudLineCountsTheParticipantsAndTheDeathScreenWaitsHidden) {
    EXPECT_EQ(Text("UI/Canvas/Game/PlayerStat"), "击败: 0  剩余: 100");
    EXPECT_FALSE(DeathScreen("DeadPanel").activeSelf());
    EXPECT_EQ(Alpha("UI/Canvas/Game/DeathScreen/BlackScreen"), 0.f);
    EXPECT_EQ(Alpha("UI/Canvas/Game/DeathScreen/BlackScreen2"), 0.f);
    auto* danger = Game::UI::DangerIndicator::TryInstance();
    ASSERT_NE(danger, nullptr);
    EXPECT_FALSE(danger->IsActive());
    EXPECT_FALSE(danger->Panel->activeSelf());
}

TEST_F(MatchScreensTest, TheHerosDeathShowsHisResultFadesResetsAndGoesBackToTheLevelList) {
    GameplayFlowManager& match = *GameplayFlowManager::TryInstance();
    // These three values feed the result lines checked below. Out of 100 participants, 40 alive
    // gives rank 40 and (100 - 40) * 20 = 1200 points; the 260 already earned make 1460, and half
    // of that is the 730 XP.
    match.AlivePlayers = 40;
    match.killedByPlayer = 2;
    match.playerPoints = 260;
    BaseProfile::StoreValue<bool>(true, "Baton");  // a legacy weapon flag

    // The damage is far above what a hero's health could be, so one hit is enough. The frame after
    // it lets the death handling react.
    Hero().OnHit(Game::Character::DamageType::Bullet, nullptr, 1.0e6f, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 0.f);
    world.Step();
    ASSERT_TRUE(Hero().Dead);
    PlayerDieManager& deaths = PlayerDieManager::Instance();
    EXPECT_TRUE(deaths.deadEventTriggered);
    EXPECT_TRUE(DeathScreen("DeadPanel").activeSelf());
    const std::string result = "DeadPanel/ResultPanel/";
    EXPECT_EQ(ScreenText(result + "Title"), "你被淘汰了");
    EXPECT_EQ(ScreenText(result + "Rank"), "等级 #40");
    EXPECT_EQ(ScreenText(result + "Kills"), "击败 2");
    EXPECT_EQ(ScreenText(result + "Score"), "分数 1460 pts.");
    EXPECT_EQ(ScreenText(result + "RewardXP"), "730 XP");

    // The default settings: the first fade in 8 frames, four letters 0.2 s apart, a pause of
    // 1 s, the second fade in 5 frames, then the loader's half second.
    world.RunFor(0.5f);
    EXPECT_NEAR(Alpha("UI/Canvas/Game/DeathScreen/BlackScreen"), deaths.BlackScreenLevel, 1e-4f);
    world.RunFor(1.f);
    EXPECT_EQ(ScreenText("DeadMessage"), deaths.DeadMessage);
    EXPECT_EQ(Alpha("UI/Canvas/Game/DeathScreen/BlackScreen2"), 0.f);
    world.RunFor(0.8f);
    // Now 2.3 s after the death: the letters and the pause take 1.8 s and the fades a few frames,
    // while the loader's half second still runs. The scene is therefore still there to be
    // inspected.
    EXPECT_EQ(Alpha("UI/Canvas/Game/DeathScreen/BlackScreen2"), 1.f);
    EXPECT_EQ(BaseProfile::ResolveValue<bool>("Baton", false), false) << "the soft reset ran";
    auto* loader = deaths.LoadSceneController.Get();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->IsInvoking("DelayLoad"));
    EXPECT_EQ(loader->SceneToLoad, Game::Constants::Scenes::Menu);
    EXPECT_EQ(loader->MenuState, Game::Constants::MenuState::Levels);

    // This outlasts the loader's delay. The hero, the die manager and the loader go with the
    // scene, so from here on only fresh lookups are used.
    world.RunFor(1.f);
    EXPECT_EQ(world.Find("GameplayFlowManager"), nullptr) << "the game scene is gone";
    EXPECT_EQ(GameplayFlowManager::TryInstance(), nullptr);
}

}  // namespace
