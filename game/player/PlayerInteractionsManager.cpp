#include "player/PlayerInteractionsManager.h"

#include "character/HitEntity.h"
#include "player/PlayerManager.h"

namespace Game::GlobalComponent {

Character::HitEntity* PlayerInteractionsManager::CurrentPlayer() {
    PlayerInteractionsManager* manager = TryInstance();
    return manager ? manager->Player() : nullptr;
}

Character::HitEntity* PlayerInteractionsManager::Player() const {
    PlayerManager* registry = PlayerManager::TryInstance();
    return registry ? registry->Player.Get() : nullptr;
}

void PlayerInteractionsManager::OnCreate() {
    RegisterInstance(*this);
}

void PlayerInteractionsManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
