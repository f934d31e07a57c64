/*
 * Drains SDL's event queue and translates what the game uses into InputEvents. Poll shows each
 * event to onEvent and then passes it to Translate, which maps keys and buttons to KeyCodes and
 * converts window points to drawable pixels. Quit requests and resize callbacks are handled on the
 * spot, before Input applies the polled events.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

namespace engine {

namespace {

// Drawable pixels over window points (above 1 on high-density screens), and the drawable height.
void WindowScale(Uint32 windowId, float& scale, float& height) {
    // These values stand when the window is not found; the height of 0 tells the resize case to
    // use the event's own height.
    scale = 1.f;
    height = 0.f;
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (ww > 0) scale = float(dw) / float(ww);
    height = float(dh);
}

// SDL counts y down from the top in window points. With a scale of 2 and a drawable height of
// 1440, the point (50, 100) becomes (100, 1240).
Vector2 ToPixels(Uint32 windowId, int x, int y) {
    float scale = 1.f, height = 0.f;
    WindowScale(windowId, scale, height);
    return {float(x) * scale, height - float(y) * scale};
}

KeyCode MouseKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Letters, digits and function keys are mapped by offset, so SDLK_c is A + 2, which is C. This
// needs those runs of KeyCode to stay contiguous and in order.
KeyCode KeyFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The hook only observes: the event is translated whatever the hook does with it.
        if (onEvent) onEvent(e);
        Translate(e, out);
    }
}

void SdlInputSource::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            // Stays set once raised, and no InputEvent is sent for it.
            quit_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = KeyFromSdl(e.key.keysym.sym);
            // Held keys repeat in SDL; the game wants one press.
            if (key != KeyCode::None && !e.key.repeat)
                out.push_back(InputEvent::Key(key, e.type == SDL_KEYDOWN));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            KeyCode key = MouseKey(e.button.button);
            // Other buttons are dropped together with their position.
            if (key == KeyCode::None) break;
            // The move goes first because Input places the mouse's finger at its stored mouse
            // position when the button event arrives.
            out.push_back(InputEvent::MouseMove(ToPixels(e.button.windowID, e.button.x, e.button.y)));
            out.push_back(InputEvent::Key(key, e.type == SDL_MOUSEBUTTONDOWN));
            break;
        }
        case SDL_MOUSEMOTION:
            out.push_back(InputEvent::MouseMove(ToPixels(e.motion.windowID, e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            out.push_back(InputEvent::Wheel({float(e.wheel.x), float(e.wheel.y)}));
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the program as well as by the user.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                float scale = 1.f, height = 0.f;
                WindowScale(e.window.windowID, scale, height);
                // The event gives the size in window points, so the width is scaled while the
                // height comes straight from the drawable.
                Vector2 size(float(e.window.data1) * scale, height > 0.f ? height : float(e.window.data2));
                out.push_back(InputEvent::Resize(size));
                if (onResize) onResize(size);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
