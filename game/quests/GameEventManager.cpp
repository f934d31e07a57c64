#include "quests/GameEventManager.h"

#include <stdexcept>

namespace Game::GlobalComponent::Qwest {

GameEventManager& GameEventManager::Instance() {
    if (!instance) throw std::logic_error("GameEventManager is not initialized");
    return *instance;
}

void GameEventManager::OnCreate() {
    instance = this;
}

void GameEventManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameEventManager::GameEvent::NpcKilledEvent(const engine::Vector3& position,
                                                 Character::Faction npcFaction, Character::HitEntity* victim,
                                                 Character::HitEntity* killer) {
    // Over a snapshot, so a receiver may leave while the event is handed on.
    manager.receivers.Invoke(position, npcFaction, victim, killer);
}

}  // namespace Game::GlobalComponent::Qwest
