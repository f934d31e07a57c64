/*
 * Turns bought levels kept in the profile into the stat values the player uses. Init copies the
 * stored levels into the tables, then sets stamina from the table value that results. SaveStat
 * writes a level and runs Init again on the current instance, which also refills stamina.
 */
#include "character/StatsManager.h"

#include <algorithm>

#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace Game::Character {

float StatsMas::ActualValue() const {
    if (values.empty()) return 0.f;
    // The empty check above must come first, since clamp needs an upper bound of at least 0. With
    // three values, level 5 reads index 2.
    std::size_t level = std::size_t(std::clamp(SpentPoints, 0, int(values.size()) - 1));
    return values[level];
}

StatsManager::~StatsManager() {
    // A later Init on another manager may have replaced the instance, and that one must stay
    // registered.
    if (instance == this) instance = nullptr;
}

void StatsManager::Init() {
    instance = this;
    // Levels come first because UpdateStats reads them through SpentPoints.
    UpdateSpentPoints();
    UpdateStats();
}

void StatsManager::UpdateSpentPoints() {
    for (StatsMas& table : upgradeValues) table.SpentPoints = GetStat(table.stat);
}

void StatsManager::UpdateStats() {
    float v = GetPlayerStat(StatsList::Stamina);
    stamina.Setup(v, v);
    // A maximum of 120 over 60 seconds gives 2 per second; a time of 0 or less gives no
    // regeneration.
    stamina.RegenPerSecond =
        TimeForFullStaminaRegeneration > 0 ? v / float(TimeForFullStaminaRegeneration) : 0.f;
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    for (auto it = upgradeValues.rbegin(); it != upgradeValues.rend(); ++it)
        if (it->stat == stat) return it->ActualValue();
    return 0.f;
}

std::string StatsManager::KeyOf(StatsList stat) {
    return std::string(engine::EnumName(stat));
}

void StatsManager::SaveStat(StatsList stat, int level) {
    BaseProfile::StoreValue<int>(level, KeyOf(stat));
    if (instance) instance->Init();
}

int StatsManager::GetStat(StatsList stat) {
    // A stat never bought has no entry: that is level 0, not an error.
    if (!engine::PlayerPrefs::HasKey(BaseProfile::SerializationPrefix + KeyOf(stat))) return 0;
    int stored = BaseProfile::ResolveValueWitoutDefault<int>(KeyOf(stat));
    int level = std::clamp(stored, 0, StatsMas::MaxLevel);
    if (level != stored)
        engine::Log::Error("StatsManager: stored level " + std::to_string(stored) + " of " + KeyOf(stat) +
                           " is outside 0.." + std::to_string(StatsMas::MaxLevel) + ", read as " +
                           std::to_string(level));
    return level;
}

}  // namespace Game::Character
