#pragma once
#include <string>

#include "shop/Loadout.h"

namespace Game::Shop {

/// The stored loadout's profile operations (the loadout component itself comes with the shop).
class PlayerStoreProfile {
  public:
    /// The profile key of the stored loadout.
    static constexpr const char* LoadoutKey = "Loadout";

    /// The one loadout in memory.
    static inline Loadout CurrentLoadout;

    /// Writes CurrentLoadout under the profile key "Loadout" and flushes the store.
    static void SaveLoadout();
    /// CurrentLoadout := the stored record. Nothing stored: a warning and a fresh record.
    /// Superpower arrays of a wrong length (a damaged save) are cut or padded with empty slots.
    static void LoadLoadout();
    /// Deletes the stored loadout (no flush; the deletion reaches storage with the next write).
    static void ClearLoadout();
    /// The legacy flag stored under a weapon's name; a missing entry is written as false.
    static bool GetOldWeapon(const std::string& weaponName);
};

}  // namespace Game::Shop
