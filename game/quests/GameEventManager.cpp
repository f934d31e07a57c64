#include "quests/GameEventManager.h"

namespace Game::GlobalComponent::Qwest {

void GameEventManager::OnCreate() {
    RegisterInstance(*this);
}

void GameEventManager::OnDestroy() {
    UnregisterInstance(*this);
}

void GameEventManager::GameEvent::NpcKilledEvent(const engine::Vector3& position,
                                                 Character::Faction npcFaction, Character::HitEntity* victim,
                                                 Character::HitEntity* killer) {
    // A copy, so a receiver may leave while the event is handed on.
    const std::vector<IEvent*> receivers = manager.receivers;
    for (IEvent* receiver : receivers) receiver->NpcKilledEvent(position, npcFaction, victim, killer);
}

}  // namespace Game::GlobalComponent::Qwest
