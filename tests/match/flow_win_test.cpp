// The last participant standing: the result, the win's screens, the soft reset and the load.
#include <gtest/gtest.h>

#include "FlowRig.h"
#include "core/BaseProfile.h"

namespace flow_test {
namespace {

// The base FlowRig is built before these members, so world already exists when their initializers
// create objects. deaths has to stay declared before screen, because members are initialized in
// declaration order and MakeDeathScreen takes deaths.
struct WinRig : FlowRig {
    PlayerDieManager& deaths = world.CreateObject("Deaths").AddComponent<PlayerDieManager>();
    DeathScreen screen = MakeDeathScreen(deaths);
    Game::UI::ResultPanel* panel = nullptr;

    WinRig() {
        MakeMatch(PlayerRespawnOptions::Classic);
        panel = &world.CreateObject("Result").AddComponent<Game::UI::ResultPanel>();
        panel->WinTitle = "won";
        panel->LoseTitle = "lost";
        panel->ScoreText = &world.CreateObject("Score").AddComponent<engine::Text>();
        panel->TitleText = &world.CreateObject("Title").AddComponent<engine::Text>();
        match->ResultPanel = panel;
        world.Step();
    }
};

TEST_F(WinRig, TwoKillsInOneFrameStartTheWinOnTheNextFrame) {
    // Each kill takes one participant off, so 3 becomes 1 and only the player is left. The kills
    // themselves do not end the match; the count is looked at in the next frame, so two kills in
    // one frame still give one win.
    match->AlivePlayers = 3;
    match->PlayerKillEnemy();
    match->PlayerKillEnemy();
    EXPECT_FALSE(match->gameEnd);
    world.Step();
    EXPECT_TRUE(match->gameEnd);
    EXPECT_TRUE(hero->Immortal);
    EXPECT_EQ(panel->TitleText->text, "won");
    EXPECT_TRUE(screen.deadPanel->activeSelf());
}

TEST_F(WinRig, TheWinFadesWaitsResetsTheProgressAndLoadsOnce) {
    BaseProfile::StoreValue<bool>(true, "Baton");  // a legacy weapon flag
    match->AlivePlayers = 1;
    world.Step(81);
    EXPECT_NEAR(screen.first->color.a, match->BlackScreenLevel, 1e-4f) << "the first fade stops at its level";
    EXPECT_EQ(screen.second->color.a, 0.f);

    world.RunFor(7.f);
    // The wait between the two fades lies inside the seven seconds; the second fade then reaches
    // full black, and the reset and the delayed load follow it.
    world.Step(51);
    EXPECT_EQ(screen.second->color.a, 1.f);
    EXPECT_EQ(BaseProfile::ResolveValue<bool>("Baton", false), false) << "the soft reset ran";
    EXPECT_TRUE(screen.loader->IsInvoking("DelayLoad"));

    // Later frames keep the match ended; the result is not computed again.
    const int points = match->playerPoints;
    world.Step(10);
    EXPECT_EQ(match->playerPoints, points);
}

TEST_F(WinRig, NoWinWhileThePlayerIsDeadOrHisDeathIsShown) {
    match->AlivePlayers = 1;
    hero->Dead = true;
    world.Step();
    EXPECT_FALSE(match->gameEnd);

    hero->Dead = false;
    // Dead is cleared first, so this flag alone has to hold the win back.
    deaths.deadEventTriggered = true;
    world.Step();
    EXPECT_FALSE(match->gameEnd);
}

TEST_F(WinRig, AFadeSpeedOfZeroStillEndsTheWin) {
    match->FadeSpeed = 0.f;
    // A level of 3 lies above full opacity, and the alpha still ends at 1. With a speed of zero
    // both fades must finish at once instead of never getting there.
    match->BlackScreenLevel = 3.f;
    match->AlivePlayers = 1;
    world.Step(2);
    EXPECT_EQ(screen.first->color.a, 1.f);
    world.RunFor(7.f);
    world.Step(2);
    EXPECT_EQ(screen.second->color.a, 1.f);
    EXPECT_TRUE(screen.loader->IsInvoking("DelayLoad"));
}

}  // namespace
}  // namespace flow_test
