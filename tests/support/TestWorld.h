#pragma once
#include "GameRegistration.h"
#include "engine/scene/World.h"

namespace testing_support {

/// A World driven by fixed frame times; the clocks start at zero.
/// The game's subsystems are registered (stored types, profile resets, layer names) as the
/// executable registers them.
class TestWorld : public engine::World {
  public:
    TestWorld() { Game::Register(); }
    /// Runs `frames` frames of `seconds` each.
    void Step(int frames = 1, float seconds = 0.02f) {
        for (int i = 0; i < frames; ++i) Frame(seconds);
    }
    /// Runs frames of `seconds` until `seconds_total` of real time have passed.
    void RunFor(float secondsTotal, float seconds = 0.02f) {
        int frames = int(secondsTotal / seconds + 0.5f);
        Step(frames, seconds);
    }
};

}  // namespace testing_support
