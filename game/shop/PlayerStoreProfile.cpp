#include "shop/PlayerStoreProfile.h"

#include "core/BaseProfile.h"

namespace Game::Shop {

void PlayerStoreProfile::ClearLoadout() {
    BaseProfile::ClearValue(LoadoutKey);
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace Game::Shop
