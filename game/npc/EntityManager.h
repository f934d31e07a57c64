#pragma once
#include <cstdint>
#include <unordered_map>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Character::Extras {

/// The registry of everything that can take damage in the running game: entities enter it when
/// they come alive and move to the killed set when they die; every death is accounted here.
/// A plain object made on first use that lives as long as the application; entries whose
/// object is gone are skipped.
class EntityManager : public Game::Core::PlainSingleton<EntityManager> {
  public:
    /// The dying entity, for deaths whose last hit came from the player.
    using PlayerKill = void(HitEntity* enemy);

    /// The disturber, the victim, where it happened and how far the alarm reaches.
    using Alarm = void(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position, float range);
    /// Minimum seconds of game time between two alarms raised by the same disturber.
    static constexpr float AlarmPeriod = 2.f;

    /// Raised once for every death whose last hit came from the player.
    engine::Event<PlayerKill> PlayerKillEvent;
    /// Raised for every alarm that passes the per-disturber limit; the NPCs in range listen.
    engine::Event<Alarm> OverallAlarmEvent;

    /// Adds to the live set and removes from the killed set.
    void Register(HitEntity& enemy);
    /// Adds to the players.
    void RegisterPlayer(HitEntity& player);
    /// The death accounting: the kill's experience and the player's kill event and the match's counters; the
    /// entity moves from the live set to the killed set.
    void OnDeath(HitEntity& enemy);
    /// Alarms the NPCs within `range` of `position`, at most once per AlarmPeriod per disturber.
    void OverallAlarm(HitEntity& disturber, HitEntity* victim, const engine::Vector3& position, float range);
    /// True while the entity is in the killed set.
    bool EntityWasKilled(const HitEntity& entity) const;
    /// True while the entity is in the live set.
    bool IsRegistered(const HitEntity& entity) const;

  private:
    /// The kill's experience, unless the victim's faction is the player's friend.
    void GrantKillExperience(const HitEntity& player, const HitEntity& enemy);

    using EntitySet = std::unordered_map<std::uint64_t, engine::Ref<HitEntity>>;
    EntitySet enemies;
    EntitySet players;
    EntitySet killedEntities;
    /// Game time of each disturber's last alarm.
    std::unordered_map<std::uint64_t, float> lastAlarmTimes;
};

}  // namespace Game::Character::Extras
