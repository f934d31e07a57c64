/*
 * Sorts incoming game events into three receiver lists, for deaths, kills and levels, and calls
 * the matching list before returning to the sender. The manager is registered as the scene's
 * instance from its creation to its destruction, which is when senders can look it up.
 */
#include "quests/GameEventManager.h"

namespace Game::GlobalComponent::Qwest {

void GameEventManager::OnCreate() {
    RegisterInstance(*this);
}

void GameEventManager::OnDestroy() {
    UnregisterInstance(*this);
}

void GameEventManager::GameEvent::PlayerDeadEvent(SuicideAchievment::DethType cause) {
    manager.deadReceivers.Invoke(cause);
}

void GameEventManager::GameEvent::NpcKilledEvent(const engine::Vector3& position,
                                                 Character::Faction npcFaction, Character::HitEntity* victim,
                                                 Character::HitEntity* killer) {
    // Over a snapshot, so a receiver may leave while the event is handed on.
    manager.receivers.Invoke(position, npcFaction, victim, killer);
}

void GameEventManager::GameEvent::GetLevelEvent(int level) {
    manager.levelReceivers.Invoke(level);
}

}  // namespace Game::GlobalComponent::Qwest
