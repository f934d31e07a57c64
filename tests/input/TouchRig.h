#pragma once
#include <cstdint>
#include <string>

#include "ControlsRig.h"
#include "input/MobileControls.h"
#include "input/TouchProcessor.h"

namespace input_test {

/// The camera kit's touch host on "GameCamera/MobileControls" of a loaded scene, on a
/// 1000 x 500 screen, with fingers driven by script and frames of 0.02 s.
struct TouchRig : ControlsRig {
    Game::Character::MobileControls* host = nullptr;

    TouchRig() {
        script.Resize({1000.f, 500.f});
        Load([](engine::World& w) {
            w.CreateObject("GameCamera")
                .CreateChild("MobileControls")
                .AddComponent<Game::Character::MobileControls>();
        });
        host = &Game::Character::MobileControls::Instance();
        Frame();
    }

    void Down(std::int64_t finger, engine::Vector2 at) { script.PressFinger(finger, at); }
    void Move(std::int64_t finger, engine::Vector2 to) { script.MoveFinger(finger, to); }
    void Up(std::int64_t finger) { script.ReleaseFinger(finger); }
    const Game::Character::SimTouch& Slot(int i) const { return *host->GetTouchProcessor().GetTouch(i); }
};

}  // namespace input_test
