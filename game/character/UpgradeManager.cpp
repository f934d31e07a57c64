#include "character/UpgradeManager.h"

#include "character/PlayerInfoManager.h"
#include "character/StatsManager.h"
#include "character/UpgradeElement.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Character {

void UpgradeManager::OnCreate() {
    RegisterInstance(*this);
}

void UpgradeManager::OnDestroy() {
    UnregisterInstance(*this);
}

bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement& element) const {
    if (LevelPerStatLevel.empty()) return true;
    int playerLevel = PlayerInfoManager::Level();
    if (playerLevel >= LevelPerStatLevel.back()) return true;
    std::size_t statLevel = std::size_t(StatsManager::GetStat(element.stat));
    if (statLevel >= LevelPerStatLevel.size()) return false;  // below the last entry, see above
    return LevelPerStatLevel[statLevel] <= playerLevel;
}

void UpgradeManager::Upgrade(UpgradeElement& element) {
    if (PlayerInfoManager::UpgradePoints() < 1 || !EnoughLevelForStatUping(element)) {
        if (GameManager::ShowDebugs)
            engine::Log::Debug("Not enught upgrade points or not Enough Level For Stat Uping");
        return;
    }
    int a = StatsManager::GetStat(element.stat);
    if (a >= StatsMas::MaxLevel) {
        if (GameManager::ShowDebugs) engine::Log::Debug("max lvl for this stat");
        return;
    }
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    info.ChangeInfoValue(PlayerInfoType::UpgradePoints, -1, false);
    // A spent point is otherwise stored only at the next save moment, while the bought level is
    // stored at once: a crash in between would hand the point back for a second purchase.
    info.SaveAllInfoValues();
    // Saving re-initialises the player's stats manager; the player then applies every bought
    // level to his body.
    StatsManager::SaveStat(element.stat, a + 1);
    if (auto* registry = GlobalComponent::PlayerManager::TryInstance())
        if (Player* player = registry->Player.Get()) player->UpdateStats();
    if (engine::Slider* bar = element.progressBar.Get()) bar->SetValue(float(a + 1));
    if (engine::AudioSource* sound = element.clickSound.Get()) sound->Play();
}

void UpgradeManager::SwitchBackground(PanelsList panel) {
    for (UpgradePanel& p : Panels) {
        bool selected = p.type == panel;
        if (engine::GameObject* on = p.OnState.Get()) on->SetActive(selected);
        if (engine::GameObject* off = p.OffState.Get()) off->SetActive(!selected);
    }
}

}  // namespace Game::Character
