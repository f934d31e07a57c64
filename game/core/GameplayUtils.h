#pragma once
#include <string>

namespace engine {
struct DateTime;
}

/// Pause and resume of the game through the global time scale, and screenshots. Main thread only.
class GameplayUtils {
  public:
    /// True exactly when the time scale is 0.
    static bool OnPause();
    /// Stops game time: remembers a running time scale (a second pause keeps the first one's),
    /// sets it to 0 and mutes the in-game sounds.
    static void PauseGame();
    /// Unmutes the in-game sounds and restores the time scale the last pause remembered (1 before
    /// any pause). Pauses do not nest: one resume undoes any number of pauses.
    static void ResumeGame();

    /// The same as PerformScreenshot(0).
    static std::string PerformScreenshot() { return PerformScreenshot(0); }
    /// Captures the screen at superSize times its resolution (a factor of 1 when superSize is not
    /// above 0) into a PNG file in the persistent data folder, named by ScreenshotName (with a
    /// counter suffix when that file exists), and logs "Screenshot saved to location: " + path.
    /// Returns the path written; empty (with the capture's error logged) when nothing was written.
    static std::string PerformScreenshot(int superSize);

    /// "/screen-" + width + "x" + height + "-" + the time as yyMMdd-hhmmss + ".png", where hh is
    /// the 12-hour clock hour, 01 to 12, with no AM or PM mark.
    static std::string ScreenshotName(int width, int height, const engine::DateTime& localTime);
    /// `folder` + `name`, or, when that file exists, the first free of the same path with "-2",
    /// "-3", ... before ".png", so no screenshot replaces an earlier one.
    static std::string UniqueScreenshotPath(const std::string& folder, const std::string& name);

    /// The time scale the next resume restores.
    static float RememberedTimeScale() { return _currentTimeScale; }

  private:
    /// The sound manager's in-game mute: in-game sounds fall silent and hold their place while
    /// the interface sounds go on.
    static void SetGameSoundMuted(bool muted);

    static inline float _currentTimeScale = 1.f;
};
