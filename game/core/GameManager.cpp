/*
 * Reads two stored sign-in flags at scene start and hands the matching weapon ids to the gift
 * object set in the scene.
 */
#include "core/GameManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace Game::Managers {

void GameManager::OnStart() {
    GrantSignInWeapon(SeventhDayKey, SeventhDayWeaponId);
    GrantSignInWeapon(ThirdDayKey, ThirdDayWeaponId);
}

void GameManager::GrantSignInWeapon(const char* flagKey, int itemId) {
    // Checked before the gift is looked up, so a missing gift is logged only when a weapon is
    // actually due.
    if (engine::PlayerPrefs::GetInt(flagKey) != 1) return;
    IDayPickUp* gift = get.Get();
    if (!gift) {
        engine::Log::Error(
            engine::Format("GameManager: no weapon gift is set; the sign-in weapon {0} is not granted",
                           {std::to_string(itemId)}));
        return;
    }
    gift->DayTakePickUp(itemId);
}

}  // namespace Game::Managers
