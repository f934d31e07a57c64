#pragma once
#include <string>

#include "match/LevelInfo.h"

namespace Game::UI {

/// Each level's LevelInfo in the profile store, under "LevelInfo_" + level + "_" + field.
class LevelsProfile {
  public:
    static constexpr const char* AvailableParam = "LevelInfo.isAvaiable";
    static constexpr const char* StarsParam = "LevelInfo.StarsCount";

    /// "LevelInfo_" + level + "_" + param.
    static std::string GetLevelId(int level, const std::string& param);
    /// A new LevelInfo read from the store (not available, no stars by default).
    static LevelInfo GetLevelInfo(int level);
    static void SetLevelInfo(int level, const LevelInfo& info);
};

}  // namespace Game::UI
