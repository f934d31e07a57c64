#pragma once
#include "match/Constants.h"

namespace Game {

/// The little state that survives scene loads: the chosen level and whether the next menu opens
/// on the level list. The first use sets the level to 1, keeps the screen from dimming and logs
/// "MApplication initialization performed.".
class MApplication {
  public:
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static Constants::MenuState MenuState();
    static void SetMenuState(Constants::MenuState state);
    /// The lazily made instance (no state of its own).
    static MApplication& instance();

  private:
    MApplication();
};

}  // namespace Game
