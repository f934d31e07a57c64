/*
 * Stamps presses and releases with Time::FrameCount, which the down and up queries compare with
 * the current frame.
 */
#include "engine/input/VirtualButton.h"

#include "engine/scene/Time.h"

namespace engine {

void VirtualButton::Pressed() {
    // Without this, a repeat while held would restamp the down frame.
    if (pressed_) return;
    pressed_ = true;
    lastPressedFrame_ = Time::FrameCount();
}

void VirtualButton::Released() {
    if (!pressed_) return;
    pressed_ = false;
    lastReleasedFrame_ = Time::FrameCount();
}

bool VirtualButton::GetButtonDown() const {
    return lastPressedFrame_ == Time::FrameCount();
}

bool VirtualButton::GetButtonUp() const {
    return lastReleasedFrame_ == Time::FrameCount();
}

}  // namespace engine
