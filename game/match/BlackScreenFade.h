#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace Game::UI {

/// A fade of a full-screen image to black, one step a frame, driven by a routine:
/// `while (fade.Step()) co_await engine::EndOfFrame();`. It always ends: the level is bounded to
/// 0..1, a step of 0 or less goes to the end at once, and after MaxFrames it snaps to the end.
class BlackScreenFade {
  public:
    static constexpr int MaxFrames = 600;

    /// `level`: the opacity to reach (NaN reads as 1); `step`: opacity added per frame.
    BlackScreenFade(engine::Image* screen, float level, float step);

    /// One frame of the fade; true while the screen is still below its level.
    bool Step();
    float Target() const { return target; }

  private:
    engine::Ref<engine::Image> screen;
    float target;
    float step;
    int frames = 0;
};

/// The letters of a UTF-8 text, each a whole character (a Chinese letter is one, not three).
std::vector<std::string> Utf8Letters(const std::string& text);

}  // namespace Game::UI
