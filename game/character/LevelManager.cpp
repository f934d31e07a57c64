#include "character/LevelManager.h"

#include <string>

#include "character/HitEntity.h"
#include "character/PlayerInfoManager.h"
#include "core/DeferredFlush.h"
#include "core/GameManager.h"
#include "core/PointSoundManager.h"
#include "engine/base/Log.h"
#include "player/PlayerInteractionsManager.h"
#include "quests/GameEventManager.h"

namespace Game::Character {

namespace {
constexpr int DefaultExpForFirstLevel = 1000;
}

void LevelManager::OnCreate() {
    RegisterInstance(*this);
    ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), FirstLevelExp());
}

void LevelManager::OnDestroy() {
    UnregisterInstance(*this);
}

int LevelManager::FirstLevelExp() const {
    // A zero or negative amount would make every grant an endless run of level-ups.
    if (expForFirstLevel >= 1) return expForFirstLevel;
    engine::Log::Error("LevelManager: expForFirstLevel " + std::to_string(expForFirstLevel) +
                       " is below 1, using " + std::to_string(DefaultExpForFirstLevel));
    return DefaultExpForFirstLevel;
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) {
    for (int i = 0; i < lvl; ++i) {
        float next = float(exp) + float(exp) * PercenOfExpForNextLevel;
        if (next >= float(MaxExpForLevel)) return MaxExpForLevel;
        exp = int(next);
    }
    return exp;
}

void LevelManager::AddExperience(int exp, bool useVIPmult) {
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    // The point, the level and the spent experience are one change: stored apart, a crash
    // between them would grant a second point or keep the experience for another level-up.
    Game::Core::DeferredFlush together;
    bool leveledUp = false;
    while (true) {
        info.ChangeInfoValue(PlayerInfoType::Experience, exp, useVIPmult);
        int stored = info.GetInfoValue(PlayerInfoType::Experience);
        if (stored < ExpForNextLevel) break;
        LevelUp();
        leveledUp = true;
        exp = stored - ExpForNextLevel;
        ExpForNextLevel = CalculateExpForLvl(info.GetInfoValue(PlayerInfoType::LvL), FirstLevelExp());
        info.SetInfoValue(PlayerInfoType::Experience, 0);
        useVIPmult = false;
    }
    // The new level is stored at once but the experience only in steps: without this, a restart
    // before the next save would bring back the spent experience for a second level-up.
    if (leveledUp) info.SaveAllInfoValues();
    together.Commit();
}

void LevelManager::LevelUp() {
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    info.ChangeInfoValue(PlayerInfoType::UpgradePoints, 1, false);
    info.ChangeInfoValue(PlayerInfoType::LvL, 1, false);
    PlayLevelUpSound();
    // Without the hub there is no one to tell; the level-up itself still completes.
    if (auto* events = GlobalComponent::Qwest::GameEventManager::TryInstance())
        events->Event().GetLevelEvent(PlayerInfoManager::Level());
    OnLevelUpAction.Invoke();
    if (GameManager::ShowDebugs) engine::Log::Debug("new lvl: " + std::to_string(PlayerInfoManager::Level()));
}

void LevelManager::PlayLevelUpSound() const {
    const HitEntity* player = GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    if (!player) return;
    if (PointSoundManager* sounds = PointSoundManager::TryInstance())
        sounds->PlaySoundAtPoint(player->transform().position(), std::string("LevelUp"));
}

}  // namespace Game::Character
