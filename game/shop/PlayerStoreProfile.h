#pragma once
#include <string>

namespace Game::Shop {

/// The stored loadout's profile operations (the loadout component itself comes with the shop).
class PlayerStoreProfile {
  public:
    /// The profile key of the stored loadout.
    static constexpr const char* LoadoutKey = "Loadout";

    /// Deletes the stored loadout (no flush; the deletion reaches storage with the next write).
    static void ClearLoadout();
    /// The legacy flag stored under a weapon's name; a missing entry is written as false.
    static bool GetOldWeapon(const std::string& weaponName);
};

}  // namespace Game::Shop
