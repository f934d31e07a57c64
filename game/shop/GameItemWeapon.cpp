#include "shop/GameItemWeapon.h"

namespace Game::Items {

void GameItemWeapon::Init() {}

}  // namespace Game::Items
