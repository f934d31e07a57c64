/*
 * Picks a place, a body and a weapon set for a new match bot and keeps the match's bot list in
 * step with the pool. At start the spawn positions are filed by sector, so a spawn call searches
 * only the sectors around the player. Spawn takes a body from the pool, arms it, hooks its return
 * and lists it; when the pool takes the body back, that hook removes it from the list. The last
 * two positions used are remembered across calls to vary the places.
 */
#include "match/BotSpawnManager.h"

#include <algorithm>
#include <string>

#include "character/HitEntity.h"
#include "core/PoolManager.h"
#include "core/SectorManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "match/GameplayFlowManager.h"
#include "npc/BaseNPC.h"
#include "npc/NpcLinks.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::GlobalComponent {

using engine::GameObject;
using engine::Vector3;

namespace {

// The list belongs to the match, so callers must handle null when there is no match.
std::vector<engine::Ref<Character::HitEntity>>* MatchBots() {
    GameplayFlowManager* match = GameplayFlowManager::TryInstance();
    return match ? &match->HitEntities : nullptr;
}

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void BotSpawnManager::OnCreate() {
    RegisterInstance(*this);
}

void BotSpawnManager::OnStart() {
    // The positions are filed once here; later changes to RespawnersPositions have no effect on
    // the search until they are filed again.
    MapRespawners();
    if (auto* interactions = PlayerInteractionsManager::TryInstance()) player = interactions->Player();
}

void BotSpawnManager::OnDestroy() {
    UnregisterInstance(*this);
}

void BotSpawnManager::MapRespawners() {
    respawnersMap.clear();
    const SectorManager* sectors = SectorManager::TryInstance();
    if (!sectors)
        return engine::Log::Error("BotSpawnManager: the scene has no sector grid to file its spawn points");
    for (const Vector3& position : RespawnersPositions)
        respawnersMap[sectors->GetSector(position)].push_back(position);
}

bool BotSpawnManager::PlayerPosition(Vector3& position) {
    // The hero may come into the scene after the spawner started (the air drop makes him).
    if (!player)
        if (auto* interactions = PlayerInteractionsManager::TryInstance()) player = interactions->Player();
    const Character::Player* hero = player.Get();
    if (!hero) return false;
    position = hero->transform().position();
    return true;
}

bool BotSpawnManager::SpawnCall(int level) {
    // A listed bot whose object is gone counts as gone; the list itself is the pool return's to edit.
    if (const auto* bots = MatchBots()) {
        // Gone objects are skipped in the count, not erased, so the list can be longer than the
        // number compared with the limit.
        const auto live =
            std::count_if(bots->begin(), bots->end(),
                          [](const engine::Ref<Character::HitEntity>& bot) { return bool(bot); });
        if (live >= MaxBotSpawnValue) return false;
    }
    const SectorManager* sectors = SectorManager::TryInstance();
    Vector3 at;
    if (!sectors || !PlayerPosition(at)) return false;
    // Both sides stay squared to save a root per position: a minimum of 40 is compared as 1600.
    const float minSqr = MinEnemySpawnDistance * MinEnemySpawnDistance;
    candidates.clear();
    for (const int sector : sectors->GetAroundSectors(sectors->GetSector(at))) {
        const auto it = respawnersMap.find(sector);
        if (it == respawnersMap.end()) continue;
        for (const Vector3& position : it->second)
            if (position != lastRespawner && position != penultRespawner &&
                SqrDistance(position, at) > minSqr)
                candidates.push_back(position);
    }
    // The search does not fall back to recent or near positions: if the last two used are the only
    // ones far enough away, there is no spawn this time.
    if (candidates.empty()) return false;
    Spawn(candidates[std::size_t(engine::Random::Range(0, int(candidates.size())))], level);
    return true;
}

void BotSpawnManager::ModelRange(int level, int models, int& first, int& last) {
    // Level 2 of 10 models gives [2, 5), so models 2 to 4; level 20 gives [9, 10), the strongest
    // alone. With at least one model, a level from -2 up leaves the range non-empty.
    first = std::clamp(level, 0, std::max(models - 1, 0));
    last = std::clamp(level + 3, 0, models);
}

void BotSpawnManager::WeaponRange(int level, int sets, int& first, int& last) {
    // Reaches one set lower and one higher than the models do: level 2 of 10 sets gives [1, 6), so
    // sets 1 to 5, and level 0 gives sets 0 to 3.
    first = std::clamp(level - 1, 0, std::max(sets - 1, 0));
    last = std::clamp(level + 4, 0, sets);
}

// Applies neither the live bot limit nor the distance rule; those belong to SpawnCall. A direct
// call still counts towards the last two positions.
void BotSpawnManager::Spawn(const Vector3& position, int level) {
    if (BotTemplates.empty() || Weapons.empty())
        return engine::Log::Error("BotSpawnManager has no bot templates or no weapon sets; no bot spawned");
    int first = 0, last = 0;
    ModelRange(level, int(BotTemplates.size()), first, last);
    const GameObject* bodyTemplate = BotTemplates[std::size_t(engine::Random::Range(first, last))].Get();
    WeaponRange(level, int(Weapons.size()), first, last);
    Enemy::WeaponForSmartHumanoidNPC* weapons =
        Weapons[std::size_t(engine::Random::Range(first, last))].Get();
    PoolManager* pools = PoolManager::TryInstance();
    // Checked before the pool is asked, so a failure takes no body out and leaves the last two
    // positions as they were.
    if (!bodyTemplate || !weapons || !pools)
        return engine::Log::Error(
            "BotSpawnManager: a bot template or weapon set is gone, or no pool; no bot spawned");

    GameObject& bot = pools->GetFromPool(*bodyTemplate, position, engine::Identity());
    const GameObject* folder = BotsFolder.Get();
    bot.transform().SetParent(folder ? &folder->transform() : nullptr, true);
    ArmAndWake(bot, *weapons);
    auto* entity = bot.GetComponentInChildren<Character::HitEntity>(true);
    // The hook ties the list entry to this life of the body: without it a pooled bot whose object
    // still exists would go on counting towards the limit.
    pools->AddBeforeReturnEvent(&bot, PoolManager::PoolEvent(this, &BotSpawnManager::OnBotReturning));
    if (auto* bots = MatchBots(); bots && entity) bots->emplace_back(entity);
    // The older position must be saved before it is overwritten: after spawns at A, B and C the
    // pair is B and C.
    penultRespawner = lastRespawner;
    lastRespawner = position;
}

// The order matters: the weapon set goes in first, then any bot brain left from the last life is
// let go, and only then is the bot brain switched on, so that it arms with the new set.
void BotSpawnManager::ArmAndWake(GameObject& bot, Enemy::WeaponForSmartHumanoidNPC& weapons) {
    auto* npc = bot.GetComponent<Enemy::BaseNPC>();
    if (!npc) return;
    // The set goes to this body, never to its template: a pooled copy was made from the template
    // long ago, and the template is shared by every later bot of its model.
    if (Enemy::SpecificNPCLinks* links = npc->SpecificNpcLinks.Get()) links->UsingWeapons = weapons;
    npc->QuietControllerType = Enemy::NPCControllerType::Bot;
    // A body whose quiet brain is already the bot brain armed itself when the pool handed it out,
    // with the set of its last life: let that brain go so the next one arms with this set.
    if (npc->CurrentControllerType() == Enemy::NPCControllerType::Bot) npc->DeInit();
    npc->ChangeController(Enemy::NPCControllerType::Bot);
}

void BotSpawnManager::OnBotReturning(GameObject& bot) {
    ReturnedToPool(bot.GetComponentInChildren<Character::HitEntity>(true));
}

// The list is looked up afresh, since the match may be gone by the time a body returns. A null
// entity, a missing match and an unlisted bot all end in the same logged error with nothing
// removed.
void BotSpawnManager::ReturnedToPool(Character::HitEntity* hitEntity) {
    auto* bots = MatchBots();
    const auto listed = [hitEntity](const engine::Ref<Character::HitEntity>& bot) {
        return bot == hitEntity;
    };
    if (!hitEntity || !bots || std::none_of(bots->begin(), bots->end(), listed)) {
        engine::Log::Error("error");
        return;
    }
    // Removes every entry for this entity, so a bot listed twice leaves no second entry behind.
    std::erase_if(*bots, listed);
}

}  // namespace Game::GlobalComponent
