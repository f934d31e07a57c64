#pragma once
#include <string>
#include <vector>

#include "character/CharacterStat.h"
#include "character/StatsList.h"

namespace Game::Character {

/// One upgradable stat's table: its value at each bought level, 0 to StatsMas::MaxLevel.
struct StatsMas {
    /// The highest level a stat can be bought to.
    static constexpr int MaxLevel = 5;

    std::string name;
    StatsList stat = StatsList::Health;
    std::vector<float> values = std::vector<float>(MaxLevel + 1, 0.f);
    /// The bought level, read from the profile.
    int SpentPoints = 0;

    /// The value at the bought level; a level past a short table reads its last value, an
    /// empty table reads 0.
    float ActualValue() const;
};

/// The player's bought stat levels and their tables, and the player's stamina. Owned by the
/// player; Init makes it the instance, and destroying it clears the instance.
class StatsManager {
  public:
    StatsManager() = default;
    StatsManager(const StatsManager&) = delete;
    StatsManager& operator=(const StatsManager&) = delete;
    ~StatsManager();

    /// Seconds for stamina to refill from 0.
    int TimeForFullStaminaRegeneration = 60;
    Stats::CharacterStat stamina{"Stamina", 100.f};
    /// The tables of the upgradable stats; for a stat listed twice the later table counts.
    std::vector<StatsMas> upgradeValues;

    /// The manager of the current player, or null.
    static StatsManager* Instance() { return instance; }

    /// Makes this the instance, reads the bought levels and applies them.
    void Init();
    /// Every table's SpentPoints = the stored level of its stat.
    void UpdateSpentPoints();
    /// Stamina refilled to the bought maximum, regenerating it in TimeForFullStaminaRegeneration.
    void UpdateStats();
    /// ActualValue of the last table of the stat; 0 when none.
    float GetPlayerStat(StatsList stat) const;

    /// Stores the bought level of a stat, then re-initialises the instance when there is one.
    static void SaveStat(StatsList stat, int level);
    /// The stored level of a stat: 0 when missing; a stored level outside 0..MaxLevel is logged
    /// and clamped.
    static int GetStat(StatsList stat);
    /// The profile key of a stat's bought level: its member name.
    static std::string KeyOf(StatsList stat);

  private:
    static inline StatsManager* instance = nullptr;
};

}  // namespace Game::Character
