/*
 * Keeps the life of each finger from press to release and publishes it as a list of touches.
 * BeginFrame must run before a frame's events: it drops finished fingers and resets movement.
 * Press, Move and Release then update the finger, and a false result asks the caller to offer the
 * event again next frame.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

void TouchTracker::BeginFrame(std::int64_t frame, double realTime, float deltaTime) {
    frame_ = frame;
    realTime_ = realTime;
    deltaTime_ = deltaTime;
    // Ended and canceled fingers stay listed through the frame they finish in, and hold their id
    // until here.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2(0.f);
        f.touch.deltaTime = deltaTime;
        f.frameStart = f.touch.position;
    }
    Publish();
}

bool TouchTracker::Press(std::int64_t device, Vector2 position) {
    if (Finger* f = FindDevice(device)) {
        // The same device finger lifted earlier in this frame: its new touch starts next frame.
        bool endedNow = f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled;
        // A repeated press of a finger still down is ignored and counts as handled.
        return !endedNow;
    }
    Finger f{device, Touch{}, position, frame_};
    f.touch.fingerId = LowestFreeId();
    f.touch.position = f.touch.startPosition = position;
    f.touch.deltaTime = deltaTime_;
    f.touch.tapCount = TapCountAt(position);
    f.touch.phase = TouchPhase::Began;
    fingers_.push_back(f);
    // LowestFreeId depends on this order.
    std::sort(fingers_.begin(), fingers_.end(),
              [](const Finger& a, const Finger& b) { return a.touch.fingerId < b.touch.fingerId; });
    Publish();
    return true;
}

bool TouchTracker::Move(std::int64_t device, Vector2 position) {
    Finger* f = FindDevice(device);
    if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
    f->touch.position = position;
    if (f->touch.phase != TouchPhase::Began) {
        // Measured from the start of the frame, so moves from 10 to 14 and then 20 give 10, not 6.
        // Coming back to the start reads Stationary.
        f->touch.deltaPosition = position - f->frameStart;
        bool moved = f->touch.deltaPosition != Vector2(0.f);
        f->touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    Publish();
    return true;
}

bool TouchTracker::Release(std::int64_t device, Vector2 position, bool canceled) {
    Finger* f = FindDevice(device);
    if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
    // A finger pressed in this frame cannot end in it, so its Began phase is seen for a full
    // frame.
    if (f->changedFrame == frame_) return false;
    f->changedFrame = frame_;
    f->touch.position = position;
    f->touch.deltaPosition = position - f->frameStart;
    f->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    // A canceled touch leaves the tap record alone, so it cannot extend a series of taps.
    if (!canceled) {
        lastTapTime_ = realTime_;
        lastTapPosition_ = position;
        lastTapCount_ = f->touch.tapCount;
    }
    Publish();
    return true;
}

TouchTracker::Finger* TouchTracker::FindDevice(std::int64_t device) {
    for (Finger& f : fingers_)
        if (f.device == device) return &f;
    return nullptr;
}

// With ids 0, 1 and 3 in use, the count passes 0 and 1, stops matching at 3 and returns 2.
int TouchTracker::LowestFreeId() const {
    int id = 0;
    for (const Finger& f : fingers_)  // sorted by id
        if (f.touch.fingerId == id) ++id;
    return id;
}

// The interval runs from the last release to this press, whichever finger made them.
int TouchTracker::TapCountAt(Vector2 position) const {
    bool repeated = realTime_ - lastTapTime_ <= double(maxTapInterval) &&
                    glm::length(position - lastTapPosition_) <= maxTapDistance;
    return repeated ? lastTapCount_ + 1 : 1;
}

// Rebuilds the whole list, so references to earlier touches do not survive a change.
void TouchTracker::Publish() {
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
}

}  // namespace engine
