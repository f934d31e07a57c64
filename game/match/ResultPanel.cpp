/*
 * Turns the numbers of a finished match into the label texts of the result panel; the values come
 * in ready made and are neither added up nor checked here.
 */
#include "match/ResultPanel.h"

#include <string>

#include "engine/ui/Text.h"

namespace Game::UI {
namespace {

// A label that is unset or gone is skipped, so the remaining lines are still written.
void Write(const engine::Ref<engine::Text>& target, const std::string& text) {
    if (engine::Text* label = target.Get()) label->text = text;
}

std::string Points(int value) {
    return std::to_string(value) + " pts.";
}

}  // namespace

void ResultPanel::SetResult(int rank, int kill, int reward, int rankPoints, int killPoints, int hitPoints,
                            int experiencePoints) {
    // Only rank 1 gets the winning title; any other value, 0 included, gets the losing one.
    Write(TitleText, rank == 1 ? WinTitle : LoseTitle);
    Write(RankText, "等级 #" + std::to_string(rank));
    Write(KillText, "击败 " + std::to_string(kill));
    Write(ScoreText, "分数 " + Points(reward));
    Write(RankPointsText, "排名分数 " + Points(rankPoints));
    Write(KillPointsText, "杀伤点 " + Points(killPoints));
    Write(HitPointsText, "生命点 " + Points(hitPoints));
    Write(RewardTextXP, std::to_string(experiencePoints) + " XP");
}

void ResultPanel::OnEnable() {
    // The host bridge's interstitial advertisement is asked for here once the bridge exists.
}

}  // namespace Game::UI
