/*
 * Keeps the books on who is alive and who is dead, and builds death accounting, searches, alarms
 * and clean-up on them. Register puts an entity into the live set; OnDeath moves it to the killed
 * set, then settles experience, the kill event and the match counters. Area searches walk the live
 * set, so an entity that was not registered is not found by them. Alarms and pool returns can run
 * other code, so they first collect their candidates and act after the walk.
 */
#include "npc/EntityManager.h"

#include <algorithm>
#include <string>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "character/Human.h"
#include "character/LevelManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "match/GameplayFlowManager.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "vehicles/VehicleStatus.h"

namespace Game::Character::Extras {

namespace {

// Stays squared to spare the root, so callers must compare it with a squared radius: an offset of
// (3, 0, 4) gives 25, which is held against 5 * 5.
float SquaredDistance(const HitEntity& entity, const engine::Vector3& point) {
    engine::Vector3 offset = entity.transform().position() - point;
    return glm::dot(offset, offset);
}

// Without a factions manager nobody counts as friendly: kill experience is then granted whatever
// the victim's faction, and no NPC answers an alarm as the victim's friend.
bool Friendly(Faction a, Faction b) {
    FactionsManager* factions = FactionsManager::TryInstance();
    return factions && factions->GetRelations(a, b) == Relations::Friendly;
}

}  // namespace

// ---------------------------------------------------------------- registration

void EntityManager::Register(HitEntity& enemy) {
    // Leaving the killed set matters for entities that come alive again: OnDeath would otherwise
    // rely on the live set alone to tell a new death from a repeated one.
    enemies.Add(enemy);
    killedEntities.Remove(enemy);
    SweepGoneEntries();
}

void EntityManager::RegisterPlayer(HitEntity& player) {
    players.Add(player);
}

void EntityManager::RegisterLivingRagdoll(Enemy::RagdollStatus& ragdoll) {
    livingRagdolls.Add(ragdoll);
}

void EntityManager::UnregisterRagdoll(Enemy::RagdollStatus& ragdoll) {
    livingRagdolls.Remove(ragdoll);
}

bool EntityManager::IsLivingRagdoll(const Enemy::RagdollStatus& ragdoll) const {
    return livingRagdolls.Contains(ragdoll);
}

// Returns a separate list, so a caller can take ragdolls down while going through it without
// disturbing the set. The pointers are plain and hold only as long as the objects do.
std::vector<Enemy::RagdollStatus*> EntityManager::LivingRagdolls() {
    std::vector<Enemy::RagdollStatus*> living;
    livingRagdolls.ForEachLive([&](HitEntity& entity) {
        if (auto* ragdoll = dynamic_cast<Enemy::RagdollStatus*>(&entity)) living.push_back(ragdoll);
    });
    return living;
}

Human* EntityManager::Player() {
    Human* found = nullptr;
    players.ForEachLive([&](HitEntity& entry) {
        auto* human = dynamic_cast<Human*>(&entry);
        // The walk goes on after a match, so the test on found is what keeps the first one.
        if (!found && human && !human->Remote) found = human;
    });
    return found;
}

void EntityManager::SweepGoneEntries() {
    // The threshold is held against the three sets together; living ragdolls are not part of it,
    // as they are unregistered one by one.
    if (enemies.Size() + killedEntities.Size() + players.Size() < sweepAt) return;
    enemies.PruneGone();
    killedEntities.PruneGone();
    players.PruneGone();
    // Doubling what survived keeps sweeps rare: 50 entries left set the next sweep at 100, while
    // 20 left give the floor of 64.
    sweepAt = std::max<std::size_t>(64, 2 * (enemies.Size() + killedEntities.Size() + players.Size()));
}

// ---------------------------------------------------------------- deaths

void EntityManager::OnDeath(HitEntity& enemy) {
    // Only an entity that is killed and not live is turned away. One that was never registered is
    // in neither set, so its first death still counts.
    if (killedEntities.Contains(enemy) && !enemies.Contains(enemy)) {
        engine::Log::Warning("EntityManager: the death of " + enemy.gameObject().name() +
                             " was reported again before it came alive; it counts once");
        return;
    }
    // Moved first, so that a kill listener that reports the same death again is turned away.
    killedEntities.Add(enemy);
    enemies.Remove(enemy);
    const HitEntity* player = GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    // True only with a player present, which the dereference of player below relies on.
    bool byPlayer = KilledBy(enemy, player);
    if (byPlayer) {
        GrantKillExperience(*player, enemy);
        PlayerKillEvent.Invoke(&enemy);
    }
    // Runs for deaths without a player's hit too, since the match keeps a separate counter for
    // those.
    CountInMatch(enemy, byPlayer);
    SweepGoneEntries();
}

bool EntityManager::KilledBy(const HitEntity& enemy, const HitEntity* player) {
    // Falling on his own grenade is no kill of the player's: no kill event, no match kill.
    return player && player != &enemy && enemy.LastHitOwner.Get() == player;
}

void EntityManager::GrantKillExperience(const HitEntity& player, const HitEntity& enemy) {
    // Only the experience is withheld for a friendly victim; the kill event and the match count
    // still follow in OnDeath.
    if (Friendly(player.Faction, enemy.Faction)) return;
    if (LevelManager* levels = LevelManager::TryInstance())
        levels->AddExperience(int(enemy.ExperienceForAKill), true);
}

void EntityManager::CountInMatch(const HitEntity& enemy, bool byPlayer) {
    // Only the match's participants count: passers-by, vehicles and the hero himself do not.
    GlobalComponent::GameplayFlowManager* match = GlobalComponent::GameplayFlowManager::TryInstance();
    if (!match || !match->IsParticipant(enemy)) return;
    if (byPlayer)
        match->PlayerKillEnemy();
    else
        match->BotKilledBySomething();
}

bool EntityManager::EntityWasKilled(const HitEntity& entity) const {
    return killedEntities.Contains(entity);
}

bool EntityManager::IsRegistered(const HitEntity& entity) const {
    return enemies.Contains(entity);
}

// ---------------------------------------------------------------- queries

HitEntity* EntityManager::Find(const engine::Vector3& pos, float radius, std::string_view ignoreTag) {
    // Squaring would turn a negative radius into a positive reach.
    if (!(radius > 0.f)) return nullptr;
    HitEntity* nearest = nullptr;
    float nearestSquared = radius * radius;
    enemies.ForEachLive([&](HitEntity& entity) {
        if (!ignoreTag.empty() && entity.gameObject().CompareTag(ignoreTag)) return;
        float squared = SquaredDistance(entity, pos);
        // The strict comparison leaves out an entity exactly on the radius (25 is not below 25 for
        // radius 5) and keeps the earlier one on a tie.
        if (squared < nearestSquared) {
            nearest = &entity;
            nearestSquared = squared;
        }
    });
    return nearest;
}

std::vector<Enemy::BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const engine::Vector3& aroundPosition,
                                                                     float radius,
                                                                     bool onPlayerSignlineOnly) {
    std::vector<Enemy::BaseStatusNPC*> found;
    // Written as a negation so that NaN is refused along with negative radii; a radius of 0 still
    // finds an NPC standing exactly on the point.
    if (!(radius >= 0.f)) return found;
    const GlobalComponent::PlayerManager* sight =
        onPlayerSignlineOnly ? GlobalComponent::PlayerManager::TryInstance() : nullptr;
    // From here on a null sight means that no sight check was asked for, not that the player is
    // missing.
    if (onPlayerSignlineOnly && !sight) return found;
    const float radiusSquared = radius * radius;
    enemies.ForEachLive([&](HitEntity& entity) {
        auto* npc = dynamic_cast<Enemy::BaseStatusNPC*>(&entity);
        // activeSelf looks at the object's own flag, so an NPC under an inactive parent still
        // passes.
        if (!npc || !npc->gameObject().activeSelf() || npc->Faction == Faction::Player) return;
        // An NPC exactly on the radius is included here, unlike in Find.
        if (SquaredDistance(*npc, aroundPosition) > radiusSquared) return;
        if (sight && !sight->OnPlayerSignline(*npc, radius)) return;
        found.push_back(npc);
    });
    return found;
}

// ---------------------------------------------------------------- alarms

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                                 float range) {
    if (!disturber) return;
    float now = engine::Time::GameTime();
    if (!AlarmReloaded(*disturber, now)) return;
    AlarmAround(*disturber, victim, position, range);
    // Stamped even when nobody around answered, so an unheard alarm uses up the reload time as
    // well.
    overallCallers[disturber->PooledObjectKey()] = now;
    OverallAlarmEvent.Invoke(disturber, victim, position, range);
}

bool EntityManager::AlarmReloaded(HitEntity& disturber, float now) {
    std::uint64_t key = disturber.PooledObjectKey();
    // A new entry is back-dated by the reload time, so it counts as reloaded at once. A first
    // alarm at 10 s stores 8, and OverallAlarm then overwrites it with 10; a call at 11.5 s is
    // refused and one at 12 s passes. An existing entry is left as it is, so the pool hook below
    // is added only when an entry is created.
    auto [last, first] = overallCallers.try_emplace(key, now - CallOverallReloadTime);
    if (first) {
        // A pooled disturber starts afresh when it is taken again.
        if (PoolManager* pool = PoolManager::TryInstance())
            pool->AddBeforeReturnEvent(
                &disturber.gameObject(),
                PoolManager::PoolEvent([this, key](engine::GameObject&) { overallCallers.erase(key); }));
        return true;
    }
    // A time ahead of now belongs to an earlier scene's clock, so it does not hold the alarm back.
    return now < last->second || now - last->second >= CallOverallReloadTime;
}

void EntityManager::AlarmAround(HitEntity& disturber, HitEntity* victim, const engine::Vector3& position,
                                float range) {
    // Only those the player sees hear it, and the look along his sight line costs a ray each:
    // it is taken only for those who would answer the alarm at all.
    const auto* sight = GlobalComponent::PlayerManager::TryInstance();
    if (!sight) return;
    // Held weakly: an alarmed NPC may send others back to the pool or away.
    std::vector<engine::Ref<Enemy::BaseStatusNPC>> around;
    for (Enemy::BaseStatusNPC* npc : FindAllClosestNPCs(position, range, false))
        if (npc != &disturber && (IsCowardOrPolice(*npc) || FriendOfVictim(*npc, victim)) &&
            sight->OnPlayerSignline(*npc, range))
            around.emplace_back(npc);
    // The victim is held weakly too, because answering one alarm may remove it before the next NPC
    // is asked.
    engine::Ref<HitEntity> victimRef(victim);
    for (const engine::Ref<Enemy::BaseStatusNPC>& ref : around) {
        Enemy::BaseStatusNPC* npc = ref.Get();
        // The conditions are asked again below because the list does not record which of them let
        // the NPC in, and the victim may have gone since.
        if (!npc) continue;
        if (IsCowardOrPolice(*npc)) npc->OnStatusAlarm(&disturber);
        if (FriendOfVictim(*npc, victimRef.Get())) npc->OnStatusAlarm(&disturber);
    }
}

bool EntityManager::IsCowardOrPolice(const Enemy::BaseStatusNPC& npc) {
    const Enemy::BaseNPC* body = npc.BaseNPC.Get();
    // An NPC without a body cannot count as a coward but can still answer as police.
    const bool coward = body && body->SmartActionType() == Enemy::ActionType::Coward;
    return coward || npc.Faction == Faction::Police;
}

bool EntityManager::FriendOfVictim(const Enemy::BaseStatusNPC& npc, const HitEntity* victim) {
    // A missing victim has no friends, so such an alarm reaches cowards and police only.
    return victim && victim != &npc && Friendly(npc.Faction, victim->Faction);
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    // Goes straight to the victim: neither the reload time nor the player's sight is consulted,
    // and OverallAlarmEvent is not raised.
    if (!disturber || !victim) return;
    if (auto* npc = dynamic_cast<Enemy::BaseStatusNPC*>(victim)) npc->OnStatusAlarm(disturber);
}

// ---------------------------------------------------------------- clean-up

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius) {
    PoolManager* pool = PoolManager::TryInstance();
    // Checked before squaring, which would turn a negative radius into a positive reach; NaN is
    // refused as well.
    if (!pool || !(radius >= 0.f)) return;
    std::vector<engine::Ref<engine::GameObject>> toReturn;
    enemies.ForEachLive([&](HitEntity& entity) {
        if (!entity.gameObject().activeSelf() || SquaredDistance(entity, point) > radius * radius) return;
        if (dynamic_cast<Enemy::BaseStatusNPC*>(&entity)) {
            toReturn.emplace_back(&entity.gameObject());
        } else if (dynamic_cast<Vehicle::VehicleStatus*>(&entity)) {
            // For a vehicle the parent of the status object goes back to the pool, not the status
            // object itself; a vehicle status without a parent is passed over.
            if (engine::Transform* parent = entity.transform().parent())
                toReturn.emplace_back(&parent->gameObject());
        }
    });
    // Returned after the walk: a return runs clean-up code that may register or unregister.
    for (const engine::Ref<engine::GameObject>& object : toReturn)
        if (object) pool->ReturnToPool(object.Get());
    // The ragdolls within the radius, like the bodies; each lies a moment longer on its own clock.
    for (Enemy::RagdollStatus* ragdoll : LivingRagdolls())
        if (ragdoll->gameObject().activeInHierarchy() && SquaredDistance(*ragdoll, point) <= radius * radius)
            ragdoll->StartRoutine(DeInitRagdoll(*ragdoll));
}

engine::Routine EntityManager::DeInitRagdoll(engine::Ref<Enemy::RagdollStatus> ragdoll) {
    // The reference is a by-value parameter, so the routine keeps its own copy across the wait.
    // The ragdoll may vanish in that time, hence the lookup afterwards.
    co_await engine::Wait(RagdollTakeDownDelay);
    if (Enemy::RagdollStatus* status = ragdoll.Get())
        if (Enemy::RagdollWakeUper* wakeUper = status->WakeUper()) wakeUper->DeInitRagdoll(true, true);
}

}  // namespace Game::Character::Extras
