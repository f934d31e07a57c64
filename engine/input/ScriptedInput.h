#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

/// An input source driven by code: tests and the headless scripted player call these between
/// frames, and the next frame's poll delivers everything queued, in call order. A press and a
/// release queued for the same frame show as a press in that frame and a release in the next.
class ScriptedInput : public InputSource {
  public:
    void PressKey(KeyCode key) { Push(InputEvent::Key(key, true)); }
    void ReleaseKey(KeyCode key) { Push(InputEvent::Key(key, false)); }
    /// Mouse button 0 (left), 1 (right) or 2 (middle).
    void PressMouse(int button = 0) { PressKey(MouseButtonKey(button)); }
    void ReleaseMouse(int button = 0) { ReleaseKey(MouseButtonKey(button)); }
    /// Moves the mouse pointer to `position` (pixels, origin bottom-left).
    void MoveMouse(Vector2 position) { Push(InputEvent::MouseMove(position)); }
    /// Scrolls the wheel by `notches` (positive: away from the user).
    void Scroll(float notches) { Push(InputEvent::Wheel({0.f, notches})); }
    /// Puts finger `finger` (any id of the caller's choosing) down at `position`.
    void PressFinger(std::int64_t finger, Vector2 position);
    void MoveFinger(std::int64_t finger, Vector2 position);
    /// Lifts the finger where it last was.
    void ReleaseFinger(std::int64_t finger);
    /// The system took the finger away (a call, a gesture): no click follows.
    void CancelFinger(std::int64_t finger);
    /// The screen (window) now measures `size` pixels.
    void Resize(Vector2 size) { Push(InputEvent::Resize(size)); }
    void Push(const InputEvent& event) { queued_.push_back(event); }

    /// Events waiting for the next poll.
    std::size_t Pending() const { return queued_.size(); }
    void Poll(std::vector<InputEvent>& out) override;

  private:
    void Lift(std::int64_t finger, InputEvent::Type type);

    std::vector<InputEvent> queued_;
    std::map<std::int64_t, Vector2> fingerAt_;
};

}  // namespace engine
