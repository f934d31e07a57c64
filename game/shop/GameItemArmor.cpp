#include "shop/GameItemArmor.h"

namespace Game::Items {

void GameItemArmor::OnEquip() {}
void GameItemArmor::OnUnequip() {}

}  // namespace Game::Items
