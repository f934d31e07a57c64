/*
 * Checks how shop purchases live in the profile: ShopManager keeps them as two parallel int
 * arrays, ids and amounts, with one pair for coins and another for gems. The tests write through
 * ShopManager or straight into BaseProfile, then compare both sides, so a fault in saving can be
 * told from one in loading.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameRegistration.h"
#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "shop/ShopManager.h"
#include "support/LogCapture.h"
#include "support/Profile.h"

using Game::Shop::ShopManager;

namespace {

struct OwnedItemsTest : ::testing::Test {
    testing_support::Profile profile;
    testing_support::LogCapture log;

    void SetUp() override {
        Game::Register();
        ShopManager::LoadBI();
    }

    // An absent key reads as an empty array, so callers compare contents without checking for
    // presence first.
    static std::vector<int> Stored(const char* key) {
        return BaseProfile::ResolveArray<int>(key).value_or(std::vector<int>{});
    }
};

TEST_F(OwnedItemsTest, AnAmountSetIsStoredAtOnceAndReadBack) {
    ShopManager::SetBIValue(12, 30);
    ShopManager::SetBIValue(4, 1);
    ShopManager::SetBIValue(12, 80);
    ShopManager::SetBIValue(9, 2, true);

    // Item 12 was set twice but is listed once, with the later 80, and ids come out ascending
    // although 12 was set before 4.
    EXPECT_EQ(Stored("BoughtItemsKeys"), (std::vector<int>{4, 12}));
    EXPECT_EQ(Stored("BoughtItemsValues"), (std::vector<int>{1, 80}));
    EXPECT_EQ(Stored("GemsBoughtItemsKeys"), (std::vector<int>{9}));
    EXPECT_EQ(Stored("GemsBoughtItemsValues"), (std::vector<int>{2}));

    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 80);
    EXPECT_EQ(ShopManager::GetBIValue(9, true), 2);
    // The currencies don't mix: 9 was set with the gem flag, so the coin lookup gives 0, just as
    // for the unknown 77.
    EXPECT_EQ(ShopManager::GetBIValue(9, false), 0);
    EXPECT_EQ(ShopManager::GetBIValue(77, false), 0);
}

TEST_F(OwnedItemsTest, ACorruptedStoreReadsSafelyAndSaysWhy) {
    // Pairs are read up to the shorter array, so id 3 with no amount is not owned; a negative
    // amount becomes 0 but its id stays owned.
    struct Case {
        const char* name;
        std::vector<int> keys, values;
        std::vector<std::pair<int, int>> owned;
        std::vector<int> notOwned;
    } cases[] = {
        {"keys without amounts", {1, 2, 3}, {10, 20}, {{1, 10}, {2, 20}}, {3}},
        {"a negative amount", {5, 6}, {-40, 7}, {{5, 0}, {6, 7}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        BaseProfile::StoreArray(c.keys, "BoughtItemsKeys");
        BaseProfile::StoreArray(c.values, "BoughtItemsValues");
        ShopManager::LoadBI();
        for (auto [id, amount] : c.owned) {
            EXPECT_TRUE(ShopManager::BoughtItemsCoins().contains(id)) << id;
            EXPECT_EQ(ShopManager::GetBIValue(id, false), amount) << id;
        }
        for (int id : c.notOwned) EXPECT_FALSE(ShopManager::BoughtItemsCoins().contains(id)) << id;
        // The log is cleared per case, so this is one error for each damaged load.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(OwnedItemsTest, AValuesArrayLongerThanTheKeysIsWhatAResetLeavesAndIsFine) {
    ShopManager::SetBIValue(1, 5);
    ShopManager::SetBIValue(2, 6);
    ShopManager::SetBIValue(3, 7, true);
    ShopManager::ClearBI(true);
    // Read at once, not only at the next scene: the money-bought items are gone.
    EXPECT_EQ(ShopManager::GetBIValue(1, false), 0);
    // Passing true spares gem purchases; the ClearBI(false) below removes them too.
    EXPECT_EQ(ShopManager::GetBIValue(3, true), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    ShopManager::ClearBI(false);
    EXPECT_EQ(ShopManager::GetBIValue(3, true), 0);
}

}  // namespace
