#pragma once
#include "engine/base/Math.h"

namespace engine {

/// Where a finger is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as the current frame sees it. Positions are in pixels with the
/// origin at the bottom-left corner of the screen.
struct Touch {
    /// Small id kept for the finger's whole life: the lowest id no other finger holds.
    int fingerId = 0;
    Vector2 position{0.f};
    /// Where the finger was when the touch began.
    Vector2 startPosition{0.f};
    /// Movement since the previous frame, in pixels (zero in the frame it began).
    Vector2 deltaPosition{0.f};
    /// Seconds of real time since the previous frame.
    float deltaTime = 0.f;
    /// 1 for a single tap; counts quick repeated taps at about the same place.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
