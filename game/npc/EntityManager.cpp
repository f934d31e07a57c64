#include "npc/EntityManager.h"

#include "character/HitEntity.h"
#include "core/PoolEventProcessor.h"
#include "match/GameplayFlowManager.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::Character::Extras {

void EntityManager::Register(HitEntity& enemy) {
    std::uint64_t key = enemy.PooledObjectKey();
    enemies[key] = engine::Ref<HitEntity>(enemy);
    killedEntities.erase(key);
}

void EntityManager::RegisterPlayer(HitEntity& player) {
    players[player.PooledObjectKey()] = engine::Ref<HitEntity>(player);
}

void EntityManager::OnDeath(HitEntity& enemy) {
    const HitEntity* player = GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    bool byPlayer = player && enemy.LastHitOwner.Get() == player;
    if (byPlayer) PlayerKillEvent.Invoke(&enemy);
    std::uint64_t key = enemy.PooledObjectKey();
    killedEntities[key] = engine::Ref<HitEntity>(enemy);
    enemies.erase(key);
    if (GlobalComponent::GameplayFlowManager* match = GlobalComponent::GameplayFlowManager::TryInstance()) {
        if (byPlayer)
            match->PlayerKillEnemy();
        else
            match->BotKilledBySomething();
    }
}

bool EntityManager::EntityWasKilled(const HitEntity& entity) const {
    return killedEntities.contains(entity.PooledObjectKey());
}

bool EntityManager::IsRegistered(const HitEntity& entity) const {
    return enemies.contains(entity.PooledObjectKey());
}

}  // namespace Game::Character::Extras
