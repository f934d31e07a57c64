/*
 * Keeps each level as two separate profile entries, one per LevelInfo field; reads and writes both
 * build their keys through GetLevelId, so they meet on the same entry.
 */
#include "match/LevelsProfile.h"

#include "core/BaseProfile.h"

namespace Game::UI {

std::string LevelsProfile::GetLevelId(int level, const std::string& param) {
    // Level 3 with StarsParam gives "LevelInfo_3_LevelInfo.StarsCount". Changing this format or a
    // param's spelling leaves values saved under the old key unread.
    return "LevelInfo_" + std::to_string(level) + "_" + param;
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
    LevelInfo info;
    info.isAvailable = BaseProfile::ResolveValue<bool>(GetLevelId(level, AvailableParam), false);
    info.starsCount = BaseProfile::ResolveValue<int>(GetLevelId(level, StarsParam), 0);
    return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info) {
    Game::Core::DeferredFlush together;
    BaseProfile::StoreValue<bool>(info.isAvailable, GetLevelId(level, AvailableParam));
    BaseProfile::StoreValue<int>(info.starsCount, GetLevelId(level, StarsParam));
    together.Commit();
}

}  // namespace Game::UI
