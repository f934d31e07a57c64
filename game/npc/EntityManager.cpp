#include "npc/EntityManager.h"

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "character/LevelManager.h"
#include "core/PoolEventProcessor.h"
#include "engine/scene/Time.h"
#include "match/GameplayFlowManager.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::Character::Extras {

void EntityManager::Register(HitEntity& enemy) {
    std::uint64_t key = enemy.PooledObjectKey();
    enemies[key] = engine::Ref<HitEntity>(enemy);
    killedEntities.erase(key);
}

void EntityManager::OverallAlarm(HitEntity& disturber, HitEntity* victim, const engine::Vector3& position,
                                 float range) {
    float now = engine::Time::GameTime();
    auto [last, first] = lastAlarmTimes.try_emplace(disturber.PooledObjectKey(), now);
    if (!first) {
        // A time ahead of now belongs to an earlier scene's clock, so it does not hold the alarm back.
        if (now >= last->second && now - last->second < AlarmPeriod) return;
        last->second = now;
    }
    OverallAlarmEvent.Invoke(&disturber, victim, position, range);
}

void EntityManager::RegisterPlayer(HitEntity& player) {
    players[player.PooledObjectKey()] = engine::Ref<HitEntity>(player);
}

void EntityManager::OnDeath(HitEntity& enemy) {
    const HitEntity* player = GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    bool byPlayer = player && enemy.LastHitOwner.Get() == player;
    if (byPlayer) {
        GrantKillExperience(*player, enemy);
        PlayerKillEvent.Invoke(&enemy);
    }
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

void EntityManager::GrantKillExperience(const HitEntity& player, const HitEntity& enemy) {
    if (FactionsManager* factions = FactionsManager::TryInstance())
        if (factions->GetRelations(player.Faction, enemy.Faction) == Relations::Friendly) return;
    if (LevelManager* levels = LevelManager::TryInstance())
        levels->AddExperience(int(enemy.ExperienceForAKill), true);
}

bool EntityManager::EntityWasKilled(const HitEntity& entity) const {
    return killedEntities.contains(entity.PooledObjectKey());
}

bool EntityManager::IsRegistered(const HitEntity& entity) const {
    return enemies.contains(entity.PooledObjectKey());
}

}  // namespace Game::Character::Extras
