#pragma once
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/FramePacer.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/World.h"

namespace app {

/// What the player sees and touches: a window with the GL back end, the interface and SDL2's
/// input, or, headless, the null back end and an input source that stays silent.
class Frontend {
  public:
    /// Opens a window unless `headless`; falls back to headless (logged) when that fails.
    Frontend(engine::World& world, bool headless);
    ~Frontend();

    bool windowed() const { return window_ != nullptr; }
    /// The window was closed.
    bool quitRequested() const { return sdlInput_.quitRequested(); }
    /// The world's input, fed by the window or silent when headless.
    engine::Input& input() { return *input_; }
    /// Seconds to pass to the next frame: real time in a window (paced by vsync, and held to the
    /// display's refresh rate where the swap does not wait), the fixed step headless.
    float NextFrameTime();

  private:
    bool OpenWindow(engine::World& world);

    engine::World& world_;
    std::unique_ptr<engine::SdlWindow> window_;
    engine::SdlInputSource sdlInput_;
    engine::ScriptedInput silent_;
    std::unique_ptr<engine::Input> input_;
    engine::FramePacer pacer_{engine::FramePacer::kFallbackRate};
    double last_ = 0.0;
};

}  // namespace app
