/*
 * Checks how ammunition counts move between the amounts ShopManager stores, the containers that
 * hold them during a scene, and the manager that finds a container by ammo type. An item either
 * gets a container made for it through Init or AddContainer, or is bound to one placed under the
 * manager beforehand. The stored amount is set before the first lookup or Init, because that is
 * when a container loads it. Tests of what survives a scene finish with EndScene and then read the
 * stored amount back.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterStat.h"
#include "engine/scene/GameObject.h"
#include "shop/GameItemAmmo.h"
#include "shop/ShopManager.h"
#include "support/Profile.h"
#include "support/TestWorld.h"
#include "weapons/AmmoManager.h"
#include "weapons/JointAmmoContainer.h"

using engine::GameObject;
using Game::Items::GameItemAmmo;
using Game::Shop::ShopManager;
using Game::Weapons::AmmoManager;
using Game::Weapons::AmmoTypes;
using Game::Weapons::EnergyAmmoContainer;
using Game::Weapons::JointAmmoContainer;

namespace {

/// The in-memory profile, set before the world and taken away after it, so what the scene
/// writes while it ends still lands in it.
struct ProfileStore : testing_support::Profile {
    // Runs once the base has put the profile in place, so the amounts are loaded from this test's
    // own profile.
    ProfileStore() { ShopManager::LoadBI(); }
};

struct AmmoTest : ::testing::Test {
    ProfileStore profile;
    testing_support::TestWorld world;
    GameObject& managerObject = world.CreateObject("AmmoManager");
    AmmoManager& manager = managerObject.AddComponent<AmmoManager>();

    // The world owns the item. Init is left to the test, which decides whether the item makes a
    // container; `id` is also the key of the owned amount in ShopManager.
    GameItemAmmo& Item(int id, AmmoTypes type, int perStack) {
        auto& item = world.CreateObject("Ammo" + std::to_string(id)).AddComponent<GameItemAmmo>();
        item.ID = id;
        item.AmmoType = type;
        item.ShopVariables.PerStackAmount = perStack;
        item.ShopVariables.MaxAmount = 0;
        return item;
    }
    /// A container placed under the manager in the scene, bound to `item`.
    JointAmmoContainer& Placed(GameItemAmmo& item) {
        auto& container =
            world.CreateObject("placed", &managerObject.transform()).AddComponent<JointAmmoContainer>();
        // Has to be bound before the first lookup: the container is given no type of its own, so
        // it is found by the item's.
        container.GameItemAmmo = item;
        return container;
    }
    /// The scene ends: the manager and its containers are destroyed.
    void EndScene() {
        world.Destroy(managerObject);
        // Destroy needs this step to go through; only then can the written-back amounts be read.
        world.Step();
    }
};

TEST_F(AmmoTest, TwoAmmoItemsOfOneTypeShareTheContainerTheFirstMade) {
    GameItemAmmo& small = Item(1, AmmoTypes::mm9, 30);
    GameItemAmmo& large = Item(2, AmmoTypes::mm9, 50);
    // The order matters: `small` makes the container with its 30, then `large` finds the type
    // taken and adds neither a container nor its 50.
    small.Init();
    large.Init();

    ASSERT_EQ(manager.ammoContainers.size(), 1u);
    JointAmmoContainer* shared = manager.GetContainer(AmmoTypes::mm9);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GameItemAmmo.Get(), &small);
    EXPECT_EQ(shared->AmmoCount(), 30);
    EXPECT_EQ(shared->gameObject().name(), "mm9");
    EXPECT_EQ(shared->transform().parent(), &managerObject.transform());
    EXPECT_EQ(manager.GetContainer(AmmoTypes::cal12), nullptr);
}

TEST_F(AmmoTest, AMadeContainerStartsFromTheOwnedStockRatherThanOneStack) {
    ShopManager::SetBIValue(1, 120);
    GameItemAmmo& item = Item(1, AmmoTypes::cal12, 30);
    item.Init();
    ASSERT_NE(manager.GetContainer(AmmoTypes::cal12), nullptr);
    EXPECT_EQ(manager.GetContainer(AmmoTypes::cal12)->AmmoCount(), 120);
    EndScene();
    EXPECT_EQ(ShopManager::GetBIValue(1, false), 120);
}

TEST_F(AmmoTest, PlacedContainersLoadTheOwnedAmountOnFirstUseAndAfterAPurchase) {
    ShopManager::SetBIValue(7, 75);
    GameItemAmmo& item = Item(7, AmmoTypes::NATO556mm, 30);
    JointAmmoContainer& placed = Placed(item);
    // The manager has not been set up yet, so the lookup below must do that itself to find the
    // placed container.
    EXPECT_FALSE(manager.inited);

    EXPECT_EQ(manager.GetContainer(AmmoTypes::NATO556mm), &placed);
    EXPECT_EQ(placed.AmmoCount(), 75);

    ShopManager::SetBIValue(7, 105);
    // Changing the stored amount does not reach a loaded container by itself; this call makes it
    // read again, 75 becoming 105.
    manager.UpdateAmmo(AmmoTypes::NATO556mm);
    EXPECT_EQ(placed.AmmoCount(), 105);
}

TEST_F(AmmoTest, APickUpAddsOneStackAndIsStoredAtOnce) {
    GameItemAmmo& item = Item(3, AmmoTypes::mm762, 25);
    ShopManager::SetBIValue(3, 10);
    JointAmmoContainer& placed = Placed(item);

    // As the first use, this loads the owned 10 and then adds the stack of 25, giving 35.
    manager.AddAmmo(AmmoTypes::mm762);
    EXPECT_EQ(placed.AmmoCount(), 35);
    EXPECT_EQ(ShopManager::GetBIValue(3, false), 35);

    // Nothing to add to: no type, or a type without a container.
    manager.AddAmmo(AmmoTypes::None);
    manager.AddAmmo(AmmoTypes::Rocket);
    EXPECT_EQ(placed.AmmoCount(), 35);
    EXPECT_EQ(manager.ammoContainers.size(), 1u);
}

TEST_F(AmmoTest, AddingAnItemGrowsItsOwnContainerOrMakesOne) {
    GameItemAmmo& item = Item(4, AmmoTypes::Grenade, 2);
    manager.AddContainer(item);
    ASSERT_NE(manager.GetContainer(AmmoTypes::Grenade), nullptr);
    EXPECT_EQ(manager.GetContainer(AmmoTypes::Grenade)->AmmoCount(), 2);
    // The second call finds the container made by the first and adds another stack, 2 + 2 = 4.
    manager.AddContainer(item);
    EXPECT_EQ(manager.GetContainer(AmmoTypes::Grenade)->AmmoCount(), 4);
    EXPECT_EQ(manager.ammoContainers.size(), 1u);
}

TEST_F(AmmoTest, WhatWasSpentInASceneIsKeptForTheNext) {
    ShopManager::SetBIValue(5, 90);
    JointAmmoContainer& placed = Placed(Item(5, AmmoTypes::mm9, 30));
    // Loads the 90 first, so the 12 set next replaces it and not the other way round.
    manager.Init();
    placed.SetAmmoCount(12);

    EndScene();
    EXPECT_EQ(ShopManager::GetBIValue(5, false), 12);
    // Reading the profile again shows that the 12 was saved and not merely held in memory.
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(5, false), 12);
}

TEST_F(AmmoTest, AnUntouchedStockOfAnItemNeverBoughtStaysUnowned) {
    GameItemAmmo& item = Item(6, AmmoTypes::Magnum357, 30);
    // The container gets a stack of 30 although none is owned; ending the scene must not turn that
    // into a purchase.
    item.Init();
    EndScene();
    EXPECT_FALSE(ShopManager::BoughtAlredy(&item));
}

TEST_F(AmmoTest, TheWriteBackNeverUndoesAProfileReset) {
    ShopManager::SetBIValue(8, 100);
    JointAmmoContainer& placed = Placed(Item(8, AmmoTypes::mm9, 30));
    manager.Init();
    placed.SetAmmoCount(40);

    // The reset comes while the container still holds a changed amount, 40 against the loaded 100,
    // which must not be written back.
    ShopManager::ClearBI(true);
    EndScene();
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(8, false), 0);
    EXPECT_TRUE(ShopManager::BoughtItemsCoins().empty());
}

TEST_F(AmmoTest, ThePlayersBatteryIsHisStaminaTruncated) {
    Game::Character::Stats::CharacterStat stamina{"Stamina", 100.f};
    stamina.Current = 57.9f;
    struct Case {
        const char* name;
        bool isPlayer;
        bool bound;
        int expected;
    } cases[] = {
        {"player with stamina", true, true, 57},
        {"not the player", false, true, 9},
        {"player without stamina bound", true, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& battery = world.CreateObject("Battery").AddComponent<EnergyAmmoContainer>();
        battery.IsPlayer = c.isPlayer;
        // Differs from 57, so the result tells which source was read; stamina counts only when
        // both conditions hold.
        battery.ammoCount = 9;
        if (c.bound) battery.stamina = &stamina;
        EXPECT_EQ(battery.AmmoCount(), c.expected);
    }
}

}  // namespace
