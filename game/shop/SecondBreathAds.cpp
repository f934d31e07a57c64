/*
 * Sets the current player's stamina to a share of its maximum: with RecoveryProcent 0.5 and a
 * maximum of 80, the amount set is 40.
 */
#include "shop/SecondBreathAds.h"

#include "character/CharacterStat.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Shop {

void SecondBreathAds::HelpAccepted() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    Character::Player* player = players ? players->Player.Get() : nullptr;
    // Without a registry or a live player, accepting has no effect.
    if (!player) return;
    Character::Stats::CharacterStat& stamina = player->stats.stamina;
    stamina.SetAmount(RecoveryProcent * stamina.Max);
}

}  // namespace Game::Shop
