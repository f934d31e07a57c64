#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// A named button that on-screen controls press and release. It remembers the frame of its
/// last press and release, so GetButtonDown and GetButtonUp are true for the whole of exactly
/// that frame.
class VirtualButton {
  public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    /// Presses the button; a press while held changes nothing.
    void Pressed();
    /// Releases the button; a release while not held changes nothing.
    void Released();
    bool GetButton() const { return pressed_; }
    /// The last press happened in the current frame.
    bool GetButtonDown() const;
    /// The last release happened in the current frame.
    bool GetButtonUp() const;
    /// Frame numbers (Time::FrameCount) of the last press and release; -1 before the first.
    std::int64_t lastPressedFrame() const { return lastPressedFrame_; }
    std::int64_t lastReleasedFrame() const { return lastReleasedFrame_; }

  private:
    std::string name_;
    bool pressed_ = false;
    std::int64_t lastPressedFrame_ = -1;
    std::int64_t lastReleasedFrame_ = -1;
};

}  // namespace engine
