#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace Game::UI {

/// The result of a match on the death screen: title, rank, kills, the score and its three parts,
/// the experience earned. Each time it is shown it asks the host for an advertisement.
class ResultPanel : public engine::Component {
  public:
    engine::Ref<engine::Text> TitleText, RankText, KillText, ScoreText, RankPointsText, KillPointsText,
        HitPointsText, RewardTextXP;
    std::string WinTitle;
    std::string LoseTitle;

    void SetResult(int rank, int kill, int reward, int rankPoints, int killPoints, int hitPoints,
                   int experiencePoints);

    void OnEnable() override;
};

}  // namespace Game::UI
