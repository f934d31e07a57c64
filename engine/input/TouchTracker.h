#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

/// The fingers on the screen, frame by frame: gives each device finger a small id, keeps its
/// phase, movement and tap count, and refuses a second change of one finger in one frame (the
/// caller carries that event to the next frame, so a tap inside one frame is never lost).
class TouchTracker {
  public:
    /// Longest pause, in seconds of real time, between a release and the next press that still
    /// counts as a repeated tap.
    float maxTapInterval = 0.3f;
    /// Farthest distance, in pixels, between a release and the next press of a repeated tap.
    float maxTapDistance = 40.f;

    /// Starts frame `frame` at `realTime` seconds after `deltaTime` seconds: drops the fingers
    /// that ended in the previous frame and marks the others stationary.
    void BeginFrame(std::int64_t frame, double realTime, float deltaTime);
    /// False when the event must wait for the next frame.
    bool Press(std::int64_t finger, Vector2 position);
    bool Move(std::int64_t finger, Vector2 position);
    bool Release(std::int64_t finger, Vector2 position, bool canceled);

    /// The current touches, ordered by finger id.
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    struct Finger {
        std::int64_t device;
        Touch touch;
        Vector2 frameStart;
        std::int64_t changedFrame;
    };
    Finger* FindDevice(std::int64_t device);
    int LowestFreeId() const;
    int TapCountAt(Vector2 position) const;
    void Publish();

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::int64_t frame_ = 0;
    double realTime_ = 0.0;
    float deltaTime_ = 0.f;
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_{0.f};
    int lastTapCount_ = 0;
};

}  // namespace engine
