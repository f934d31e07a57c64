#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "npc/EntitySet.h"

namespace Game::Character {
class HitEntity;
class Human;
}  // namespace Game::Character

namespace Game::Enemy {
class BaseStatusNPC;
class RagdollStatus;
}  // namespace Game::Enemy

namespace Game::Character::Extras {

/// The registry of everything that can take damage in the running game: entities enter it when
/// they come alive and move to the killed set when they die; every death is accounted here.
/// A plain object made on first use that lives as long as the application and is never cleared
/// on scene loads: entries whose object is gone are skipped by every query and dropped as they
/// are met. Main thread only.
class EntityManager : public Game::Core::PlainSingleton<EntityManager> {
  public:
    /// The dying entity, for deaths whose last hit came from the player.
    using PlayerKill = void(HitEntity* enemy);

    /// The disturber, the victim, where it happened and how far the alarm reaches.
    using Alarm = void(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position, float range);
    /// Least game time between two effective area alarms of one disturber, seconds.
    static constexpr float CallOverallReloadTime = 2.f;

    /// Raised once for every death whose last hit came from the player.
    engine::Event<PlayerKill> PlayerKillEvent;
    /// Raised for every area alarm that takes effect, after the NPCs around were alarmed.
    engine::Event<Alarm> OverallAlarmEvent;

    // ---- Registration ----
    /// Adds to the live set and removes from the killed set.
    void Register(HitEntity& enemy);
    /// Adds to the players; players are never removed.
    void RegisterPlayer(HitEntity& player);
    /// A ragdoll lying with a chance to get up, from its set-up until it is taken down.
    void RegisterLivingRagdoll(Enemy::RagdollStatus& ragdoll);
    void UnregisterRagdoll(Enemy::RagdollStatus& ragdoll);
    /// True while the ragdoll is listed as lying with a chance to get up.
    bool IsLivingRagdoll(const Enemy::RagdollStatus& ragdoll) const;
    /// The living ragdolls that still exist, in the order they were set up.
    std::vector<Enemy::RagdollStatus*> LivingRagdolls();
    /// The first registered player that still exists, is a Human and is not driven remotely.
    Human* Player();

    // ---- Deaths ----
    /// The death accounting: the kill's experience, the player's kill event and the match's
    /// counters; the entity moves from the live set to the killed set. A death reported again
    /// before the entity was registered anew is ignored, so each death counts once.
    void OnDeath(HitEntity& enemy);
    /// True while the entity is in the killed set.
    bool EntityWasKilled(const HitEntity& entity) const;
    /// True while the entity is in the live set.
    bool IsRegistered(const HitEntity& entity) const;

    // ---- Queries ----
    /// The live entity nearest to `pos` strictly inside `radius`, skipping objects tagged
    /// `ignoreTag` (an empty tag skips none); the first met wins a tie. None when there is no
    /// candidate or the radius is not above 0.
    HitEntity* Find(const engine::Vector3& pos, float radius, std::string_view ignoreTag);
    /// Every live NPC status whose own object is active, whose faction is not the player's and
    /// which lies at most `radius` from `aroundPosition`; with `onPlayerSignlineOnly` only those
    /// the player sees (none without a player). In registration order.
    std::vector<Enemy::BaseStatusNPC*> FindAllClosestNPCs(const engine::Vector3& aroundPosition, float radius,
                                                          bool onPlayerSignlineOnly);

    // ---- Alarms ----
    /// Alarms the NPCs around `position` that the player sees: cowards and police always, and
    /// those friendly to the victim. At most once per CallOverallReloadTime per disturber; none
    /// without a disturber.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position, float range);
    /// Alarms the victim when both exist and the victim is an NPC.
    void SingleAlarm(HitEntity* disturber, HitEntity* victim);

    /// Sends every live, active NPC and vehicle within `radius` of `point` back to its pool; the
    /// living ragdolls lying within it are taken down as dead 0.2 s later.
    void ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius);
    /// Seconds a living ragdoll taken down by ReturnToPoolAllEnemiesAroundPoint still lies.
    static constexpr float RagdollTakeDownDelay = 0.2f;

  private:
    /// Waits RagdollTakeDownDelay on the ragdoll's own clock, then hands it back as dead.
    static engine::Routine DeInitRagdoll(engine::Ref<Enemy::RagdollStatus> ragdoll);
    /// True when the last hit on `enemy` came from `player` (the player's own death never does).
    static bool KilledBy(const HitEntity& enemy, const HitEntity* player);
    /// The kill's experience, unless the victim's faction is the player's friend.
    void GrantKillExperience(const HitEntity& player, const HitEntity& enemy);
    void CountInMatch(const HitEntity& enemy, bool byPlayer);
    /// False while the disturber's last effective alarm is less than the reload time ago.
    bool AlarmReloaded(HitEntity& disturber, float now);
    void AlarmAround(HitEntity& disturber, HitEntity* victim, const engine::Vector3& position, float range);
    /// Who answers any alarm they hear: cowards run, the police come.
    static bool IsCowardOrPolice(const Enemy::BaseStatusNPC& npc);
    /// Who answers an alarm for the victim: its friends, never the victim itself.
    static bool FriendOfVictim(const Enemy::BaseStatusNPC& npc, const HitEntity* victim);
    /// Keeps the sets from growing without end across scene loads: gone entries are dropped
    /// once a set has doubled since the last sweep.
    void SweepGoneEntries();

    EntitySet enemies;
    EntitySet players;
    EntitySet killedEntities;
    EntitySet livingRagdolls;
    /// Game time of each disturber's last effective alarm, by object key.
    std::unordered_map<std::uint64_t, float> overallCallers;
    std::size_t sweepAt = 64;
};

}  // namespace Game::Character::Extras
