#pragma once
#include <string>
#include <string_view>

namespace engine {

/// What the operating system does for the game outside its window: web pages, quitting, going to
/// the background, the device's API level and short main-thread freezes. Desktop by default; a
/// test installs its own backend to record the calls.
class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;
    /// Opens `url` in the system's browser; false when that could not be started.
    virtual bool OpenURL(const std::string& url) = 0;
    /// Asks the frame loop to end.
    virtual void Quit() = 0;
    /// Sends the application to the back (a phone's home screen).
    virtual void MoveTaskToBack() = 0;
    /// The device's Android API level; throws std::runtime_error when it cannot be read.
    virtual int ApiLevel() = 0;
    /// Holds the main thread for `milliseconds` (the whole game stands still).
    virtual void Freeze(int milliseconds) = 0;
};

/// The static facade the game calls. On the desktop: plain web addresses open through `xdg-open`
/// (started directly with the address as its one argument, never through a shell, and with none
/// of the game's open files), quitting raises a flag
/// the frame loop reads, going to the back only logs, the API level is a setting (0 unless given:
/// a desktop has no background to go to), and freezes are counted and only sleep once the
/// windowed app has made them real, so headless runs and tests never wait.
class Platform {
  public:
    /// Routes the calls to `backend` (kept by reference); null returns to the desktop.
    static void SetBackend(PlatformBackend* backend);
    static PlatformBackend& Backend();

    static bool OpenURL(const std::string& url) { return Backend().OpenURL(url); }
    /// True for a plain web address the desktop hands to its opener: http:// or https:// and
    /// something after it, printable ASCII without spaces, at most 2048 bytes.
    static bool IsWebAddress(std::string_view url);
    /// `text` fit for one log line: bytes outside printable ASCII and backslashes as \xNN, cut
    /// after 80 bytes with "...".
    static std::string EscapeForLog(std::string_view text);
    static void Quit() { Backend().Quit(); }
    static void MoveTaskToBack() { Backend().MoveTaskToBack(); }
    static int ApiLevel() { return Backend().ApiLevel(); }
    /// Counts the freeze, then hands it to the backend.
    static void Freeze(int milliseconds);
    /// Freezes asked for since the process started (or the last reset).
    static int FreezeCount();
    static void ResetFreezeCount();

    // ---- The desktop's settings ----
    /// True once Quit was asked on the desktop; the frame loop ends on it.
    static bool QuitRequested();
    static void ClearQuitRequest();
    static void SetApiLevel(int level);
    /// The windowed app makes freezes sleep; headless runs and tests leave them instant.
    static void SetRealFreezes(bool real);
    /// The screen stays lit while the game runs (a phone's sleep timeout "never").
    static void KeepScreenOn();
    static bool ScreenKeptOn();
};

}  // namespace engine
