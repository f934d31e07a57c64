// The result: its numbers from the match, its texts, the stars and the participant counter.
#include <gtest/gtest.h>

#include <stdexcept>

#include "FlowRig.h"
#include "match/AliveCounter.h"
#include "match/WinnerStarsController.h"

namespace flow_test {
namespace {

using Game::UI::ResultPanel;

// Gives the result panel a text object for every line it writes and links it to a Classic match,
// so a test can set the match's numbers and read the finished texts.
struct ResultRig : FlowRig {
    ResultPanel* panel = nullptr;

    ResultRig() {
        MakeMatch(PlayerRespawnOptions::Classic);
        panel = &world.CreateObject("Result").AddComponent<ResultPanel>();
        panel->WinTitle = "胜利!";
        panel->LoseTitle = "你被淘汰了";
        // Walks over the addresses of the panel's references, so each assignment fills the panel's
        // own field and not a copy.
        for (engine::Ref<engine::Text>* text :
             {&panel->TitleText, &panel->RankText, &panel->KillText, &panel->ScoreText,
              &panel->RankPointsText, &panel->KillPointsText, &panel->HitPointsText, &panel->RewardTextXP})
            *text = &world.CreateObject("Line").AddComponent<engine::Text>();
        match->ResultPanel = panel;
        world.Step();
    }

    // Sets all three inputs each time, because UpdateStatPanel writes back to the match: it can
    // change both playerPoints and AlivePlayers.
    int Result(int alive, int kills, int points) {
        match->AlivePlayers = alive;
        match->killedByPlayer = kills;
        match->playerPoints = points;
        // Starts at -1, a value no expected result has, so an experience that was never written is
        // noticed.
        int experience = -1;
        match->UpdateStatPanel(experience);
        return experience;
    }
};

// Rank points are (100 - 1) * 20 = 1980 and kill points 5 * 100 = 500. The 730 match points
// already contain the kills, which leaves 230 for hits. The sum is 2710, and half of it, 1355, is
// the experience.
TEST_F(ResultRig, TheWinnersPartsAddUpToHisScore) {
    // 100 participants, the winner with 5 kills and 730 match points.
    EXPECT_EQ(Result(1, 5, 730), 1355);
    EXPECT_EQ(panel->TitleText->text, "胜利!");
    EXPECT_EQ(panel->RankText->text, "等级 #1");
    EXPECT_EQ(panel->KillText->text, "击败 5");
    EXPECT_EQ(panel->ScoreText->text, "分数 2710 pts.");
    EXPECT_EQ(panel->RankPointsText->text, "排名分数 1980 pts.");
    EXPECT_EQ(panel->KillPointsText->text, "杀伤点 500 pts.");
    EXPECT_EQ(panel->HitPointsText->text, "生命点 230 pts.");
    EXPECT_EQ(panel->RewardTextXP->text, "1355 XP");
    // The total replaces the match points, so computing the result a second time would add the
    // rank points again.
    EXPECT_EQ(match->playerPoints, 2710);
}

TEST_F(ResultRig, AFallenPlayerRanksAsTheParticipantsLeftAndNoneLeftRanksFirst) {
    // 100 - 37 = 63 participants fell earlier, giving 1260 rank points. With the 45 hit points
    // that is 1305, and whole-number division makes 652 experience.
    EXPECT_EQ(Result(37, 0, 45), (63 * 20 + 45) / 2);
    EXPECT_EQ(panel->TitleText->text, "你被淘汰了");
    EXPECT_EQ(panel->RankText->text, "等级 #37");
    EXPECT_EQ(panel->RankPointsText->text, "排名分数 1260 pts.");

    // With nobody left the count is raised to 1 before it is used, so the rank is never #0 and the
    // player counts as the winner.
    Result(0, 0, 0);
    EXPECT_EQ(match->AlivePlayers, 1);
    EXPECT_EQ(panel->RankText->text, "等级 #1");
    EXPECT_EQ(panel->TitleText->text, "胜利!");
}

TEST_F(ResultRig, TheFirstToFallWithoutPointsEarnsNothing) {
    // 100 still alive means (100 - 100) * 20 = 0 rank points.
    EXPECT_EQ(Result(100, 0, 0), 0);
    EXPECT_EQ(panel->ScoreText->text, "分数 0 pts.");
    EXPECT_EQ(panel->RewardTextXP->text, "0 XP");
}

TEST_F(FlowRig, TheHitPointsOfABlowAreItsWholeDamageDividedByTen) {
    MakeMatch(PlayerRespawnOptions::Classic);
    match->PlayerHitEnemy(19.9f);
    EXPECT_EQ(match->playerPoints, 1);
    // 9.5 gives no point, and no remainder is carried over: 19.9 and 9.5 together would otherwise
    // reach 2.
    match->PlayerHitEnemy(9.5f);
    EXPECT_EQ(match->playerPoints, 1);
}

TEST_F(FlowRig, TheStarsShowTheirCountAndNoMoreThanThereAre) {
    auto& row = world.CreateObject("Stars");
    auto& stars = row.AddComponent<Game::UI::WinnerStarsController>();
    for (const char* name : {"One", "Two", "Three"}) stars.Stars.emplace_back(world.CreateObject(name));
    auto shown = [&] {
        int count = 0;
        for (auto& star : stars.Stars) count += star->activeSelf() ? 1 : 0;
        return count;
    };
    // The star objects are active when created, so a count of zero has to hide them actively.
    stars.SetStarts(0);
    EXPECT_EQ(shown(), 0);
    stars.SetStarts(2);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(stars.Stars[1]->activeSelf());
    EXPECT_FALSE(stars.Stars[2]->activeSelf());
    // Five is more than the three stars present; the surplus is ignored.
    stars.SetStarts(5);
    EXPECT_EQ(shown(), 3);
}

TEST_F(FlowRig, TheParticipantCounterWritesItsLineAndIsMissedWithoutOne) {
    // EXPECT_THROW checks the type but not the text, so the inner catch compares the message and
    // throws on. This has to come before a counter is created, since Instance finds one from then
    // on.
    EXPECT_THROW(
        {
            try {
                Game::UI::AliveCounter::Instance();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "AliveCounter is not initialized");
                throw;
            }
        },
        std::logic_error);
    auto& counter = world.CreateObject("Counter").AddComponent<Game::UI::AliveCounter>();
    counter.countText = &world.CreateObject("Text").AddComponent<engine::Text>();
    counter.ChangeAliveCount(42);
    counter.ChangePlayerKillsCount(3);
    EXPECT_EQ(counter.countText->text, "剩余 42   你击败了 3");
    EXPECT_EQ(&Game::UI::AliveCounter::Instance(), &counter);
}

}  // namespace
}  // namespace flow_test
