/*
 * Checks how SDL events become engine input events. The tests hand SdlInputSource events built in
 * place, without going through SDL's queue, and read what Translate appends to the caller's
 * vector: nothing for a dropped key, one entry for a wheel turn, two for a mouse press. Only the
 * mouse test needs a real window, and it is skipped where none can be opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/SdlInputSource.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInput, KeysMapToOursAndRepeatsAreDropped) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode ours;
    };
    for (Case c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_0, KeyCode::Alpha0},
                   Case{SDLK_9, KeyCode::Alpha9}, Case{SDLK_F12, KeyCode::F12},
                   Case{SDLK_LSHIFT, KeyCode::LeftShift}, Case{SDLK_RIGHT, KeyCode::RightArrow},
                   Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_CAPSLOCK, KeyCode::None}})
        EXPECT_EQ(c.ours, KeyFromSdl(c.sdl)) << SDL_GetKeyName(c.sdl);

    SdlInputSource source;
    std::vector<InputEvent> out;
    source.Translate(KeyEvent(SDL_KEYDOWN, SDLK_w), out);
    source.Translate(KeyEvent(SDL_KEYDOWN, SDLK_w, true), out);
    // Caps Lock maps to KeyCode::None and adds no event, so with the repeat dropped as well, four
    // calls leave two entries.
    source.Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), out);
    source.Translate(KeyEvent(SDL_KEYUP, SDLK_w), out);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(InputEvent::Type::KeyDown, out[0].type);
    EXPECT_EQ(KeyCode::W, out[0].key);
    EXPECT_EQ(InputEvent::Type::KeyUp, out[1].type);
}

TEST(SdlInput, WheelAndQuit) {
    SdlInputSource source;
    std::vector<InputEvent> out;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    source.Translate(wheel, out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(Vector2(0.f, -2.f), out[0].amount);
    EXPECT_FALSE(source.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    source.Translate(quit, out);
    EXPECT_TRUE(source.quitRequested());
}

TEST(SdlInput, MouseCountsFromTheBottomOfTheWindow) {
    std::unique_ptr<SdlWindow> window = testing_support::OpenTestWindow();
    if (!window) GTEST_SKIP() << "no display";
    // The event has to name a real window because the engine's y depends on that window's height:
    // SDL counts down from the top, the engine up from the bottom, so y = 20 is expected as 100.
    const Uint32 id = SDL_GetWindowID(window->handle());
    SdlInputSource source;
    std::vector<InputEvent> out;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = id;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    source.Translate(down, out);
    ASSERT_EQ(2u, out.size()) << "the pointer moves there, then the button goes down";
    EXPECT_EQ(InputEvent::Type::MouseMove, out[0].type);
    EXPECT_EQ(Vector2(10.f, 100.f), out[0].position);
    EXPECT_EQ(KeyCode::Mouse0, out[1].key);
}

}  // namespace
