#include "shop/GameItemAmmo.h"

namespace Game::Items {

void GameItemAmmo::Init() {}

}  // namespace Game::Items
