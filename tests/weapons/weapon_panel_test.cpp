#include <gtest/gtest.h>

#include "core/GameplayUtils.h"
#include "engine/scene/Time.h"
#include "support/HeroRig.h"
#include "support/Profile.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/WeaponManager.h"

using testing_support::HeroRig;

namespace {

// The game was paused on the choice panel while the hero's health level changed: closing the
// panel brings the game back and the new maximum to the hero.
TEST(WeaponPanelTest, ClosingThePanelResumesTheGameAndReappliesTheHerosStats) {
    testing_support::Profile profile;
    HeroRig rig;
    auto& manager = rig.world.CreateObject("WeaponManager").AddComponent<Game::Weapons::WeaponManager>();
    engine::GameObject& panel = rig.world.CreateObject("ChooseWeaponPanel");
    manager.chooseWeaponPanel = &panel;
    GameplayUtils::PauseGame();
    for (Game::Character::StatsMas& table : rig.player->stats.upgradeValues)
        if (table.stat == StatsList::Health) table.values = {250.f, 300.f};

    manager.CloseWeaponPanel();

    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(rig.player->Health.Max, 250.f);
    EXPECT_FLOAT_EQ(rig.player->Health.Current, 250.f);
}

}  // namespace
