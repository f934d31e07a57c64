/*
 * Queues events made by code until the next Poll, remembering where each finger is so that lifting
 * it needs no position.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::PressFinger(std::int64_t finger, Vector2 position) {
    fingerAt_[finger] = position;
    Push(InputEvent::Finger(InputEvent::Type::TouchDown, finger, position));
}

void ScriptedInput::MoveFinger(std::int64_t finger, Vector2 position) {
    fingerAt_[finger] = position;
    Push(InputEvent::Finger(InputEvent::Type::TouchMove, finger, position));
}

void ScriptedInput::ReleaseFinger(std::int64_t finger) {
    Lift(finger, InputEvent::Type::TouchUp);
}

void ScriptedInput::CancelFinger(std::int64_t finger) {
    Lift(finger, InputEvent::Type::TouchCancel);
}

void ScriptedInput::Lift(std::int64_t finger, InputEvent::Type type) {
    // The tracker takes the release's position as the finger's last one, so it must be read before
    // the entry is erased.
    Push(InputEvent::Finger(type, finger, fingerAt_[finger]));
    fingerAt_.erase(finger);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace engine
