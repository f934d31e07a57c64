/*
 * Chooses between an SDL window with the GL back end and a headless run, and builds the world's
 * input over the matching source. The constructor tries the window first, because whether it
 * exists decides the input source, the screen size and whether freezes are real. After that the
 * frame loop asks for one time step per frame: measured in a window, fixed otherwise. A window
 * that fails to open leaves the same state as a headless start.
 */
#include "Frontend.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/Platform.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"

namespace app {

namespace {
// Seconds as a double from SDL's high-resolution counter; only differences between two calls are
// used.
double Now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}
}  // namespace

Frontend::Frontend(engine::World& world, bool headless) : world_(world) {
    if (!headless && !OpenWindow(world)) engine::Log::Info("Running headless");
    input_ = std::make_unique<engine::Input>(world, windowed() ? static_cast<engine::InputSource&>(sdlInput_)
                                                               : static_cast<engine::InputSource&>(silent_));
    if (windowed()) input_->SetScreenSize(window_->size());
    // A shown game may freeze for real; headless runs keep their frames instant.
    engine::Platform::SetRealFreezes(windowed());
    // Starts the clock here, so the first windowed step is not measured from the initial 0.
    last_ = Now();
}

Frontend::~Frontend() {
    // The GL objects go while the window's context is still there.
    input_.reset();
    // Members are destroyed only after this body, so window_ still exists while the null back end
    // takes the GL one's place.
    if (auto* system = world_.FindSystem<engine::RenderSystem>())
        system->SetBackend(std::make_unique<engine::NullBackend>());
}

bool Frontend::OpenWindow(engine::World& world) {
    try {
        engine::SdlWindow::Options options;
        options.fitDisplay = true;
        window_ = std::make_unique<engine::SdlWindow>(options);
        pacer_ = engine::FramePacer(window_->refreshRate());
        auto backend = std::make_unique<engine::GlBackend>(*window_);
        auto gui = std::make_unique<engine::ImGuiRenderer>(*window_);
        // Raw pointers are taken before gui is moved into the back end; the event handler below
        // keeps using them.
        engine::ImGuiRenderer* imgui = gui.get();
        engine::SdlWindow* window = window_.get();
        backend->SetGui(std::move(gui));
        engine::RenderSystem::Of(world).SetBackend(std::move(backend));
        sdlInput_.onEvent = [imgui, window](const SDL_Event& e) {
            imgui->ProcessEvent(&e);
            bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
            // Key repeats are ignored, so holding F11 or Alt+Enter toggles once.
            if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.sym == SDLK_F11 || altEnter))
                window->ToggleFullscreen();
        };
        engine::Log::Info("Window open: " + std::to_string(int(window_->size().x)) + " x " +
                          std::to_string(int(window_->size().y)) + ", frames held to " +
                          std::to_string(pacer_.rate()) + " Hz" + (window_->vSync() ? " with vsync" : ""));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No window: ") + e.what());
        // Whichever step threw, the GL back end is replaced before its window is destroyed. The
        // null window_ then makes windowed() false.
        engine::RenderSystem::Of(world).SetBackend(std::make_unique<engine::NullBackend>());
        window_.reset();
        return false;
    }
}

float Frontend::NextFrameTime() {
    if (!windowed()) return engine::Time::FixedDeltaTime();
    double now = Now();
    // Whole milliseconds, rounded down: a wait never runs past the next refresh.
    if (const double wait = pacer_.WaitBefore(now - last_); wait > 0.0) {
        SDL_Delay(Uint32(wait * 1000.0));
        // Reads the clock again so that the returned step includes the sleep.
        now = Now();
    }
    // Subtracts as doubles and narrows afterwards; a float could not hold a large counter time to
    // frame precision.
    float dt = float(now - last_);
    last_ = now;
    return dt;
}

}  // namespace app
