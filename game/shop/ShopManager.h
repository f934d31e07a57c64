#pragma once
#include <map>
#include <string>

namespace Game::Items {
class GameItem;
}

namespace Game::Shop {

/// The owned-items side of the shop: the stored maps of owned amounts by item ID. The maps are
/// loaded from the profile on first use and written back whole on every change.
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
    /// The maps are read again from the profile on their next use.
    static void ClearBI(bool coinsOnly);
    /// How many times the owned items were cleared in this process; a holder of a count read
    /// before a clear must not write it back over the cleared store.
    static int ClearCount() { return clearCount; }

    /// Reads the four stored arrays into the maps. Keys without a value at the same index are
    /// dropped and a negative amount reads as 0, each with a logged error.
    static void LoadBI();
    /// Stores both maps, keys and values, in the maps' order.
    static void SaveBI();

    /// The owned amount of the item of that ID in the money-bought map (gem-bought with
    /// `gems`); 0 when not owned.
    static int GetBIValue(int itemId, bool gems);
    /// Sets the owned amount (adding the ID when missing) and stores the arrays at once.
    static void SetBIValue(int itemId, int value, bool gems = false);
    /// Removes the ID from the chosen map and stores the arrays.
    static void DeleteFromBI(int itemId, bool gems);
    /// The item's ID is a key of the map its price currency selects.
    static bool BoughtAlredy(const Items::GameItem* item);
    /// The same for the item of that ID in the registry; false when there is none.
    static bool BoughtAlredy(int itemId);

    /// The maps in memory (loaded on first use).
    static const std::map<int, int>& BoughtItemsCoins();
    static const std::map<int, int>& BoughtItemsGems();

  private:
    static std::map<int, int>& Map(bool gems);
    static void EnsureLoaded();
    static void LoadMap(const std::string& prefix, std::map<int, int>& map);
    static void SaveMap(const std::string& prefix, const std::map<int, int>& map);

    static inline std::map<int, int> coins, gems;
    static inline bool loaded = false;
    static inline int clearCount = 0;
};

}  // namespace Game::Shop
