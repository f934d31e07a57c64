#include "player/PlayerInteractionsManager.h"

#include <stdexcept>

#include "character/HitEntity.h"
#include "core/SceneSingleton.h"
#include "player/PlayerManager.h"

namespace Game::GlobalComponent {

PlayerInteractionsManager* PlayerInteractionsManager::TryInstance() {
    return FindAndRemember(instance);
}

PlayerInteractionsManager& PlayerInteractionsManager::Instance() {
    PlayerInteractionsManager* manager = TryInstance();
    if (!manager) throw std::logic_error("PlayerInteractionsManager is not initialized");
    return *manager;
}

Character::HitEntity* PlayerInteractionsManager::CurrentPlayer() {
    PlayerInteractionsManager* manager = TryInstance();
    return manager ? manager->Player() : nullptr;
}

Character::HitEntity* PlayerInteractionsManager::Player() const {
    PlayerManager* registry = PlayerManager::TryInstance();
    return registry ? registry->Player.Get() : nullptr;
}

void PlayerInteractionsManager::OnCreate() {
    if (!instance) instance = this;
}

void PlayerInteractionsManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Game::GlobalComponent
