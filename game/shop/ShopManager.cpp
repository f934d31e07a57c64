#include "shop/ShopManager.h"

#include <string>

#include "core/BaseProfile.h"

namespace Game::Shop {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) BaseProfile::ClearArray(std::string(GemsPrefix) + BIKeysArrayName);
}

}  // namespace Game::Shop
