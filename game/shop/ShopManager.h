#pragma once

namespace Game::Items {
class GameItem;
}

namespace Game::Shop {

/// The owned-items side of the shop: the stored maps of owned amounts by item ID.
class ShopManager {
  public:
    /// Stored array of the IDs of items bought for money.
    static constexpr const char* BIKeysArrayName = "BoughtItemsKeys";
    /// Stored array of the owned amounts, index by index with the keys.
    static constexpr const char* BIValuesArrayName = "BoughtItemsValues";
    /// Prefix of the arrays of items bought for gems ("GemsBoughtItemsKeys", ...).
    static constexpr const char* GemsPrefix = "Gems";

    /// Clears the stored keys array of items bought for money, and unless coinsOnly also the
    /// one of items bought for gems. The values arrays stay: loading follows the keys' length.
    static void ClearBI(bool coinsOnly);

    /// The owned amount of the item of that ID in the money-bought map (gem-bought with
    /// `gems`); 0 when not owned.
    static int GetBIValue(int itemId, bool gems);
    /// Sets the owned amount and stores both arrays of that map at once.
    static void SetBIValue(int itemId, int value, bool gems);
    /// The item is owned (an amount above 0 in the map of its currency).
    static bool BoughtAlredy(const Items::GameItem* item);
};

}  // namespace Game::Shop
