#include "shop/PlayerStoreProfile.h"

#include <optional>

#include "core/BaseProfile.h"
#include "engine/base/Log.h"

namespace Game::Shop {

void PlayerStoreProfile::SaveLoadout() {
    BaseProfile::StoreValue(CurrentLoadout, LoadoutKey);
}

void PlayerStoreProfile::LoadLoadout() {
    // A fresh profile, and every match after a reset, has no loadout yet: that is normal and
    // only a stored record that cannot be read is an error.
    std::optional<Loadout> stored;
    if (BaseProfile::HasValue(LoadoutKey))
        stored = BaseProfile::ResolveValueWitoutDefault<std::optional<Loadout>>(LoadoutKey);
    if (!stored) {
        engine::Log::Warning("Cant find saved loadout. Creating new one.");
        stored = Loadout{};
    }
    stored->ActiveSuperpowers.resize(3, 0);
    stored->PasiveSuperpowers.resize(5, 0);
    CurrentLoadout = std::move(*stored);
}

void PlayerStoreProfile::ClearLoadout() {
    BaseProfile::ClearValue(LoadoutKey);
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace Game::Shop
