#pragma once
#include <string>
#include <vector>

#include "engine/storage/OrderedMap.h"

namespace Game::Shop {

/// What the player wears and carries; stored as one record under the profile key "Loadout".
class Loadout {
  public:
    /// Prefix of the weapon map's keys: "WeaponSlot" + slot index in decimal.
    static constexpr const char* WeaponsKeyPrefix = "WeaponSlot";

    /// Weapon slot key -> weapon item ID (0 for a slot emptied by taking the weapon off).
    engine::OrderedMap<std::string, int> Weapons;
    /// Skin slot key ("HeadID", ...) -> ID of the item occupying it, 0 when empty.
    engine::OrderedMap<std::string, int> Skin;
    /// Ability item IDs per active ability slot, 0 = empty.
    std::vector<int> ActiveSuperpowers = std::vector<int>(3, 0);
    /// Ability item IDs per passive ability slot, 0 = empty.
    std::vector<int> PasiveSuperpowers = std::vector<int>(5, 0);

    /// "WeaponSlot" + slotIndex.
    static std::string KeyFromWeaponSlot(int slotIndex) {
        return WeaponsKeyPrefix + std::to_string(slotIndex);
    }
};

}  // namespace Game::Shop
