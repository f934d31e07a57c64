#pragma once

namespace Game::Shop {

/// The owned-items side of the shop that the profile resets need so far.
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
};

}  // namespace Game::Shop
