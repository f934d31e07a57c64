#include "player/PlayerManager.h"

#include "character/HitEntity.h"

namespace Game::GlobalComponent {

void PlayerManager::OnCreate() {
    RegisterInstance(*this);
}

void PlayerManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
