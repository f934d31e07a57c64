/*
 * Opens an SDL window with an OpenGL context and reads or changes its size, fullscreen state and
 * swap interval. Construction has a fixed order: video subsystem, GL attributes, window, context,
 * swap interval. If the window or the context fails, the earlier steps are undone and an exception
 * is thrown.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

constexpr SdlWindow::Size kLargestWindow{1280, 720};
constexpr int kShareOfDisplayPercent = 90;
// Widths step by 16 so the height of a 16:9 window is a whole number of pixels.
constexpr int kAspectWidth = 16;
constexpr int kAspectHeight = 9;

// The requested size is used unchanged unless fitDisplay is set; then display 0 is measured, with
// the largest window as the fallback when SDL cannot report its area.
SdlWindow::Size OpeningSize(const SdlWindow::Options& options) {
    if (!options.fitDisplay) return {options.width, options.height};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kLargestWindow;
    return SdlWindow::FitToDisplay(usable.w, usable.h);
}
}  // namespace

SdlWindow::Size SdlWindow::FitToDisplay(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return kLargestWindow;
    // The wider type keeps the multiplication by 90 from overflowing an int.
    const long long width = (long long)usableWidth * kShareOfDisplayPercent / 100;
    const long long height = (long long)usableHeight * kShareOfDisplayPercent / 100;
    // Counts whole 16 x 9 blocks, and the tightest limit wins. A usable area of 1366 x 728 shrinks
    // to 1229 x 655, so min(76, 72, 80) = 72 blocks give a 1152 x 648 window.
    long long units = std::min(
        {width / kAspectWidth, height / kAspectHeight, (long long)kLargestWindow.width / kAspectWidth});
    // A tiny area can round down to 0 blocks; one block keeps the window at least 16 x 9.
    units = std::max(units, 1LL);
    return {int(units * kAspectWidth), int(units * kAspectHeight)};
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

SdlWindow::SdlWindow(const Options& options) : fullscreen_(options.fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL cannot start its video");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high-DPI allowed, the drawable area can have more pixels than the window's nominal
    // size, which is why size() asks for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Size size = OpeningSize(options);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("SDL cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("SDL cannot make an OpenGL 3.3 context");
    }
    // The swap interval belongs to the current context, so this must follow context creation. A
    // refusal is not treated as a failure to open.
    SetVSync(options.vSync);
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: shutting it down closes the display and
    // unloads the GL driver, which costs the next window a reload and hides the driver's own
    // allocations from leak reports.
}

bool SdlWindow::DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as absent.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Vector2 SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlWindow::SetFullscreen(bool on) {
    // The flag changes only when SDL succeeds, so ToggleFullscreen keeps working from the last
    // mode that took effect.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool SdlWindow::SetVSync(int interval) {
    if (SDL_GL_SetSwapInterval(interval) != 0) return false;
    vSync_ = interval;
    return true;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
