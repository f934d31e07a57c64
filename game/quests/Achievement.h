#pragma once

/// An achievement. Only its stored progress record lives here so far.
class Achievement {
  public:
    /// The stored progress of one achievement (stored under the achievement's name).
    struct SaveLoadAchievmentStruct {
        bool isDone = false;
        int achiveCounter = 0;
        int achiveTarget = 0;
    };
};
