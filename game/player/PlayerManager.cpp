#include "player/PlayerManager.h"

#include <stdexcept>

#include "character/HitEntity.h"
#include "core/SceneSingleton.h"

namespace Game::GlobalComponent {

PlayerManager& PlayerManager::Instance() {
    PlayerManager* manager = TryInstance();
    if (!manager) throw std::logic_error("PlayerManager is not initialized");
    return *manager;
}

PlayerManager* PlayerManager::TryInstance() {
    return FindAndRemember(instance);
}

void PlayerManager::OnCreate() {
    if (!instance) instance = this;
}

void PlayerManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Game::GlobalComponent
