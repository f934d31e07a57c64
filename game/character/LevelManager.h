#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace Game::Character {

/// The scene's level curve: turns earned experience into levels, one upgrade point each. The
/// experience, level and points themselves are progress values of PlayerInfoManager; experience
/// counts from 0 within each level. The newest manager created is the instance.
class LevelManager : public engine::Component, public Game::Core::SceneSingleton<LevelManager> {
  public:
    static constexpr const char* ClassName = "LevelManager";
    /// Growth of the amount needed from one level to the next.
    static constexpr float PercenOfExpForNextLevel = 0.2f;
    /// The largest amount the curve gives; later levels all need this much.
    static constexpr int MaxExpForLevel = 2000000000;

    /// Experience needed to leave the current level; set when the manager is created.
    int ExpForNextLevel = 0;
    /// Called at every level-up, after the level and the points have risen.
    engine::Event<void()> OnLevelUpAction;
    /// Experience needed at level 0 (scene data); a value below 1 is logged and read as 1000.
    int expForFirstLevel = 1000;

    void OnCreate() override;
    void OnDestroy() override;

    /// The only way experience is earned. The VIP bonus, when asked, applies to the grant only,
    /// not to the excess carried over a level-up; one large grant may raise several levels.
    void AddExperience(int exp, bool useVIPmult);
    /// One level-up: a point and a level, the "LevelUp" sound at the player, the game event of
    /// the new level, then OnLevelUpAction.
    void LevelUp();
    /// exp grown lvl times by 20 %, truncated after each step in single precision; capped at
    /// MaxExpForLevel so a far level never overflows. A negative lvl gives exp.
    static int CalculateExpForLvl(int lvl, int exp);

  private:
    int FirstLevelExp() const;
    void PlayLevelUpSound() const;
};

}  // namespace Game::Character
