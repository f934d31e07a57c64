// The stamina help in the real "Game" scene: a jump that leaves the hero short of breath asks
// the player on the yes/no panel, over a paused game, and the answer tapped on screen decides.
#include <gtest/gtest.h>

#include <string>

#include "HeroInCity.h"
#include "core/GameplayUtils.h"
#include "engine/ui/Text.h"
#include "shop/HelpfullAdsManager.h"
#include "shop/SecondBreathAds.h"
#include "support/Taps.h"

namespace content_test {
namespace {

struct AnswerCase {
    const char* name;
    const char* button;      // tapped on the panel
    float staminaGivenBack;  // share of the maximum
};

class StaminaHelpInCity : public HeroInCity, public ::testing::WithParamInterface<AnswerCase> {
  protected:
    /// The panel's part at `path` below its holder, shown or not.
    engine::GameObject* Part(const char* path) {
        engine::GameObject* holder = rig.world.Find("UI/Canvas/UniversalYesNoPanel");
        engine::Transform* part = holder ? holder->transform().Find(path) : nullptr;
        return part ? &part->gameObject() : nullptr;
    }
};

TEST_P(StaminaHelpInCity, AJumpThatLeavesHimBreathlessAsksOnThePanelAndTheAnswerDecides) {
    const AnswerCase& c = GetParam();
    engine::GameObject* panel = Part("Content");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());
    auto* helps = Game::Shop::HelpfullAdsManager::TryInstance();
    ASSERT_NE(helps, nullptr);
    auto* secondWind = helps->GetAdsByType(Game::Shop::HelpfullAdsType::Stamina);
    ASSERT_NE(secondWind, nullptr);

    auto& stamina = player->stats.stamina;
    stamina.RegenPerSecond = 0.f;
    stamina.Set(6.f);
    Press(kJump);
    Release(kJump);
    Run(0.1f);
    ASSERT_LT(stamina.Current, player->StaminaPerJump) << "the jump cost his breath";
    ASSERT_TRUE(panel->activeInHierarchy()) << "the offer is on screen";
    EXPECT_EQ(Part("Content/Box/MessageText")->GetComponent<engine::Text>()->text, secondWind->Message);
    EXPECT_TRUE(GameplayUtils::OnPause());
    const float before = stamina.Current;

    ASSERT_TRUE(testing_support::TapPath(
        rig.world, rig.script, std::string("UI/Canvas/UniversalYesNoPanel/Content/Box/") + c.button));
    Run(0.1f);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_NEAR(stamina.Current, before + c.staminaGivenBack * stamina.Max, 0.01f);

    // Breathless again within the cool-down: no new question.
    stamina.Set(50.f);
    Frame();
    stamina.Set(2.f);
    Run(0.2f);
    EXPECT_FALSE(panel->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Answers, StaminaHelpInCity,
                         ::testing::Values(AnswerCase{"Yes", "YesButton", 0.5f},
                                           AnswerCase{"No", "NoButton", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
