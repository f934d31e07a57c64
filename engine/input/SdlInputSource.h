#pragma once
#include <functional>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

/// The desktop's input: SDL2's event queue read as InputEvents. Keys and mouse buttons become
/// key events (the Input turns the left button into one finger), the mouse position is flipped
/// to the bottom-left origin and scaled to drawable pixels, a window resize becomes a Resize.
/// The window's close button sets quitRequested().
class SdlInputSource : public InputSource {
  public:
    /// Sees every SDL event before it is translated (the interface library's input).
    std::function<void(const SDL_Event&)> onEvent;
    /// Called on a window resize with the new drawable size.
    std::function<void(Vector2)> onResize;

    void Poll(std::vector<InputEvent>& out) override;
    /// The window was closed or the process was asked to quit.
    bool quitRequested() const { return quit_; }
    /// Translates one event (tests feed pushed events through Poll instead).
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

  private:
    bool quit_ = false;
};

/// Our key for an SDL key code; KeyCode::None for keys the game does not use.
KeyCode KeyFromSdl(int sdlKey);

}  // namespace engine
