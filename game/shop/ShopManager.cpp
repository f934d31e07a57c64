/*
 * Keeps owned amounts in two maps, one per currency, and mirrors each as a pair of parallel arrays
 * in the profile. Access goes through Map, which loads both maps on first use; changes edit a map
 * and then store all four arrays through SaveBI. The loaded flag ties this together: ClearBI drops
 * it after deleting keys, so the next access rereads the profile instead of using stale maps.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "shop/GameItem.h"
#include "shop/ItemsManager.h"

namespace Game::Shop {

void ShopManager::ClearBI(bool coinsOnly) {
    Game::Core::DeferredFlush together;
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) BaseProfile::ClearArray(std::string(GemsPrefix) + BIKeysArrayName);
    // Both key arrays are deleted before this commit, so a full clear is flushed as one change.
    together.Commit();
    ++clearCount;
    loaded = false;
}

void ShopManager::LoadBI() {
    coins.clear();
    gems.clear();
    // The maps are passed directly: Map would call EnsureLoaded, which would come back here while
    // loaded is still false.
    LoadMap("", coins);
    LoadMap(GemsPrefix, gems);
    loaded = true;
}

void ShopManager::LoadMap(const std::string& prefix, std::map<int, int>& map) {
    const std::string keysName = prefix + BIKeysArrayName;
    const std::vector<int> keys = BaseProfile::ResolveArray<int>(keysName).value_or(std::vector<int>{});
    const std::vector<int> values =
        BaseProfile::ResolveArray<int>(prefix + BIValuesArrayName).value_or(std::vector<int>{});
    if (values.size() < keys.size())
        engine::Log::Error("ShopManager: " + keysName + " holds " + std::to_string(keys.size()) +
                           " items but only " + std::to_string(values.size()) +
                           " amounts; the items without an amount are not owned");
    // Only indexes present in both arrays count: keys 7, 9, 12 with amounts 3, -2 load as 7 -> 3
    // and 9 -> 0, and 12 is dropped. After a clear there are no keys, so leftover amounts are
    // ignored.
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        int amount = values[i];
        if (amount < 0) {
            engine::Log::Error("ShopManager: item " + std::to_string(keys[i]) + " of " + keysName +
                               " has the negative amount " + std::to_string(amount) + "; read as 0");
            amount = 0;
        }
        map[keys[i]] = amount;
    }
}

void ShopManager::SaveBI() {
    // Without this, saving before the first load would overwrite the stored arrays with empty
    // ones.
    EnsureLoaded();
    // Keys and amounts are read index by index: stored apart, a crash between the arrays would
    // lose stocks or hand them to another item.
    Game::Core::DeferredFlush together;
    SaveMap("", coins);
    SaveMap(GemsPrefix, gems);
    together.Commit();
}

void ShopManager::SaveMap(const std::string& prefix, const std::map<int, int>& map) {
    std::vector<int> keys, values;
    keys.reserve(map.size());
    values.reserve(map.size());
    for (const auto& [id, amount] : map) {
        keys.push_back(id);
        values.push_back(amount);
    }
    BaseProfile::StoreArray(keys, prefix + BIKeysArrayName);
    BaseProfile::StoreArray(values, prefix + BIValuesArrayName);
}

void ShopManager::EnsureLoaded() {
    if (!loaded) LoadBI();
}

std::map<int, int>& ShopManager::Map(bool inGems) {
    EnsureLoaded();
    return inGems ? gems : coins;
}

const std::map<int, int>& ShopManager::BoughtItemsCoins() {
    return Map(false);
}
const std::map<int, int>& ShopManager::BoughtItemsGems() {
    return Map(true);
}

int ShopManager::GetBIValue(int itemId, bool inGems) {
    const std::map<int, int>& map = Map(inGems);
    // A lookup with [] would insert the ID, and BoughtAlredy would then take the item for owned.
    const auto it = map.find(itemId);
    return it == map.end() ? 0 : it->second;
}

void ShopManager::SetBIValue(int itemId, int value, bool inGems) {
    Map(inGems)[itemId] = value;
    SaveBI();
}

void ShopManager::DeleteFromBI(int itemId, bool inGems) {
    Map(inGems).erase(itemId);
    SaveBI();
}

bool ShopManager::BoughtAlredy(const Items::GameItem* item) {
    if (!item) return false;
    // Presence of the key decides, not the amount: an ammo item used up to 0 still counts as
    // bought until DeleteFromBI removes it.
    return Map(item->ShopVariables.gemPrice).contains(item->ID);
}

bool ShopManager::BoughtAlredy(int itemId) {
    Items::ItemsManager* items = Items::ItemsManager::TryInstance();
    return items && BoughtAlredy(items->GetItem(itemId));
}

}  // namespace Game::Shop
