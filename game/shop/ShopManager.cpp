#include "shop/ShopManager.h"

#include <string>

#include "core/BaseProfile.h"

namespace Game::Shop {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) BaseProfile::ClearArray(std::string(GemsPrefix) + BIKeysArrayName);
}

}  // namespace Game::Shop

namespace Game::Shop {

int ShopManager::GetBIValue(int, bool) {
    return 0;
}
void ShopManager::SetBIValue(int, int, bool) {}
bool ShopManager::BoughtAlredy(const Items::GameItem*) {
    return false;
}

}  // namespace Game::Shop
