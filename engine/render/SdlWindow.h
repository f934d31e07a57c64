#pragma once
#include <string>

#include "engine/base/Math.h"

struct SDL_Window;

namespace engine {

/// A desktop window with an OpenGL 3.3 core context, over SDL2. One at a time.
class SdlWindow {
  public:
    struct Options {
        std::string title = "Streetfall";
        /// Pixels.
        int width = 1280;
        int height = 720;
        /// Open at FitToDisplay of the display's usable area instead of width x height.
        bool fitDisplay = false;
        /// A window that is never shown (tests, benchmarks); GL still draws offscreen.
        bool hidden = false;
        bool fullscreen = false;
        /// 0 draws as fast as possible, 1 waits for the display's refresh.
        int vSync = 1;
    };

    /// Opens the window and its context; throws std::runtime_error with SDL's reason.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// A display is there to open windows on (an X11 or Wayland session).
    static bool DisplayAvailable();

    struct Size {
        int width;
        int height;
        bool operator==(const Size&) const = default;
    };
    /// The game's largest 16:9 window within 90% of a display's usable area (what its panels and
    /// docks leave), never above 1280 x 720; the full 1280 x 720 when the area is unknown (0).
    static Size FitToDisplay(int usableWidth, int usableHeight);
    /// The refresh rate of the window's display, Hz; 0 when the display does not say.
    int refreshRate() const;

    /// The drawable area, pixels.
    Vector2 size() const;
    bool fullscreen() const { return fullscreen_; }
    /// Desktop-sized borderless fullscreen, or back to the window.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    /// Swap interval; false when the driver refuses it.
    bool SetVSync(int interval);
    int vSync() const { return vSync_; }
    void Swap();

    SDL_Window* handle() const { return window_; }
    void* context() const { return context_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int vSync_ = 1;
};

}  // namespace engine
