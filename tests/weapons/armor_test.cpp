/*
 * Checks that armour items, when put on or taken off, change the defence and level kept by the
 * scene's ArmorManager, and that the player's stats pick that defence up. The items are handed no
 * reference to the manager, so the fixture creates it before any item is worn.
 */
#include <gtest/gtest.h>

#include "character/DamageType.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "shop/GameItemArmor.h"
#include "support/TestWorld.h"
#include "weapons/ArmorManager.h"

using Game::Character::DamageType;
using Game::Items::GameItemArmor;
using Game::Weapons::ArmorManager;

namespace {

struct ArmorTest : ::testing::Test {
    testing_support::TestWorld world;
    ArmorManager& armor = world.CreateObject("ArmorManager").AddComponent<ArmorManager>();

    // Defence is given in whole percent, so 20 reads back as 0.20. The level is one above the
    // preview index, index 2 giving level 3, which leaves 0 for wearing nothing.
    GameItemArmor& Armour(int previewIndex, int bullet, int energy, int explosion) {
        auto& item = world.CreateObject("Armour").AddComponent<GameItemArmor>();
        item.PreviewIndex = previewIndex;
        item.DefenceAgainstBullet = bullet;
        item.DefenceAgainstEnergy = energy;
        item.DefenceAgainstExplosion = explosion;
        return item;
    }
};

TEST_F(ArmorTest, WornArmourSumsItsDefenceForTheThreeTypesOnly) {
    Armour(0, 20, 10, 5).OnEquip();
    // Sums with the first item: bullet 20 + 15 = 35, energy 10 + 0 = 10, explosion 5 + 30 = 35.
    Armour(1, 15, 0, 30).OnEquip();
    const struct {
        DamageType type;
        float expected;
    } cases[] = {
        {DamageType::Bullet, 0.35f},  {DamageType::Energy, 0.10f}, {DamageType::Explosion, 0.35f},
        {DamageType::MeleeHit, 0.f},  {DamageType::Instant, 0.f},  {DamageType::Water, 0.f},
        {DamageType::Collision, 0.f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(armor.GetDefenceValue(c.type), c.expected) << int(c.type);
}

TEST_F(ArmorTest, TakingOneOfTwoArmoursOffKeepsTheLevelOfTheOtherWorn) {
    GameItemArmor& vest = Armour(0, 20, 0, 0);
    GameItemArmor& heavy = Armour(2, 15, 0, 0);
    EXPECT_EQ(armor.ArmorLevel, 0);
    vest.OnEquip();
    heavy.OnEquip();
    EXPECT_EQ(armor.ArmorLevel, 3);

    // The level drops to that of the vest, 0 + 1 = 1, and not straight to 0.
    heavy.OnUnequip();
    EXPECT_EQ(armor.ArmorLevel, 1);
    EXPECT_FLOAT_EQ(armor.GetDefenceValue(DamageType::Bullet), 0.20f);

    vest.OnUnequip();
    EXPECT_EQ(armor.ArmorLevel, 0);
    EXPECT_FLOAT_EQ(armor.GetDefenceValue(DamageType::Bullet), 0.f);
}

TEST_F(ArmorTest, WearingTwiceOrTakingOffWhatIsNotWornChangesNothing) {
    GameItemArmor& vest = Armour(1, 20, 0, 0);
    GameItemArmor& other = Armour(3, 50, 0, 0);
    vest.OnEquip();
    // Counted twice, the vest would give 0.40. Removing `other`, which was never put on, must not
    // subtract its 50 either.
    vest.OnEquip();
    other.OnUnequip();
    armor.ArmorEquiped(nullptr);
    armor.ArmorUnequiped(nullptr);
    EXPECT_EQ(armor.equipedArmor.size(), 1u);
    EXPECT_EQ(armor.ArmorLevel, 2);
    EXPECT_FLOAT_EQ(armor.GetDefenceValue(DamageType::Bullet), 0.20f);
}

TEST_F(ArmorTest, ThePlayersStatsTakeTheArmoursDefence) {
    auto& player = world.CreateObject("Hero").AddComponent<Game::Character::Player>();
    Armour(0, 20, 40, 10).OnEquip();
    // The defence is copied into the player's stats by this call, so the armour has to be on
    // before it.
    player.UpdateStats();
    EXPECT_FLOAT_EQ(player.Defence.GetValue(DamageType::Bullet), 0.20f);
    EXPECT_FLOAT_EQ(player.Defence.GetValue(DamageType::Energy), 0.40f);
    EXPECT_FLOAT_EQ(player.Defence.GetValue(DamageType::Explosion), 0.10f);
}

TEST_F(ArmorTest, TheManagerIsFoundInTheSceneAndForgottenWhenGone) {
    EXPECT_EQ(ArmorManager::Instance(), &armor);
    world.Destroy(armor.gameObject());
    // Once this step has removed the object, the fixture's `armor` reference must not be used
    // again.
    world.Step();
    EXPECT_EQ(ArmorManager::Instance(), nullptr);
}

}  // namespace
