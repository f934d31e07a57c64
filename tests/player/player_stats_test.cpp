/*
 * Follows one purchase from the button's stat through the upgrade manager to the stored level and
 * on to the hero's health.
 */
#include <gtest/gtest.h>

#include "character/PlayerInfoManager.h"
#include "character/StatsManager.h"
#include "character/UpgradeElement.h"
#include "character/UpgradeManager.h"
#include "support/HeroRig.h"
#include "support/Profile.h"

namespace {

using Game::Character::PlayerInfoManager;
using Game::Character::PlayerInfoType;
using Game::Character::StatsManager;
using testing_support::HeroRig;

// A bought level reaches the hero at once: his maximum health rises and he is healed to it.
TEST(PlayerStats, BuyingAHealthLevelRaisesTheHerosHealthAtOnce) {
    // Declared before the rig, so it is built first and destroyed last.
    testing_support::Profile profile;
    HeroRig rig;
    // The stored level picks the entry: level 0 gives 100 and level 1 gives 150, the maximum
    // expected below.
    for (Game::Character::StatsMas& table : rig.player->stats.upgradeValues)
        if (table.stat == StatsList::Health) table.values = {100.f, 150.f, 200.f, 250.f, 300.f, 350.f};
    rig.world.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
    PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::UpgradePoints, 1, false);
    auto& upgrades = rig.world.CreateObject("UpgradeManager").AddComponent<Game::Character::UpgradeManager>();
    auto& button = rig.world.CreateObject("HealthButton").AddComponent<Game::Character::UpgradeElement>();
    button.stat = StatsList::Health;
    // Well below the old maximum, so the healing shows: raising the maximum alone would leave him
    // at 40.
    rig.player->Health.Set(40.f);

    upgrades.Upgrade(button);

    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 1);
    EXPECT_FLOAT_EQ(rig.player->Health.Max, 150.f);
    EXPECT_FLOAT_EQ(rig.player->Health.Current, 150.f);
}

}  // namespace
