// The yes/no panel's pause: a question pauses a running game and its answer resumes it, one
// asked over another's pause leaves that pause alone, and a question that replaces one still
// shown keeps the pause the first one made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameplayUtils.h"
#include "engine/scene/GameObject.h"
#include "hud/UniversalYesNoPanel.h"
#include "support/TestWorld.h"

namespace {

using Game::UI::UniversalYesNoPanel;

struct Panel {
    testing_support::TestWorld world;
    engine::GameObject& holder = world.CreateObject("YesNo");
    UniversalYesNoPanel& panel = Make();
    std::vector<std::string> ran;

    UniversalYesNoPanel& Make() {
        auto& made = holder.AddComponent<UniversalYesNoPanel>();
        engine::GameObject& content = holder.CreateChild("Content");
        content.SetActive(false);
        made.Content = content;
        return made;
    }
    ~Panel() { GameplayUtils::ResumeGame(); }
    void Ask(const std::string& name) {
        panel.DisplayOffer(
            "", "Help?", [this, name] { ran.push_back(name + " yes"); },
            [this, name] { ran.push_back(name + " no"); });
    }
};

TEST(YesNoPanel, AQuestionPausesARunningGameAndItsAnswerResumesIt) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Panel p;
        p.Ask("first");
        EXPECT_TRUE(p.panel.IsShown());
        EXPECT_TRUE(GameplayUtils::OnPause());
        yes ? p.panel.YesClick() : p.panel.NoClick();
        EXPECT_FALSE(p.panel.IsShown());
        EXPECT_FALSE(GameplayUtils::OnPause());
        EXPECT_EQ(p.ran, (std::vector<std::string>{yes ? "first yes" : "first no"}));
    }
}

TEST(YesNoPanel, AQuestionOverTheGamesOwnPauseLeavesItPaused) {
    Panel p;
    GameplayUtils::PauseGame();
    p.Ask("first");
    p.panel.NoClick();
    EXPECT_TRUE(GameplayUtils::OnPause());
}

TEST(YesNoPanel, AQuestionReplacingAShownOneKeepsItsPauseAndOnlyTheLastIsAnswered) {
    Panel p;
    p.Ask("first");
    p.Ask("second");
    p.panel.YesClick();
    EXPECT_FALSE(GameplayUtils::OnPause()) << "the first question's pause is undone";
    EXPECT_EQ(p.ran, (std::vector<std::string>{"second yes"}));
}

}  // namespace
