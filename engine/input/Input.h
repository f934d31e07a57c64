#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/CurrentInstance.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputSource.h"
#include "engine/input/TouchTracker.h"
#include "engine/scene/World.h"

namespace engine {

/// The player's raw input for the current frame: touches, keys, mouse, named desktop axes and
/// the screen size. It joins the world's frame on construction and reads its source at the start
/// of every frame, before any physics step, so "down this frame" and "up this frame" hold for
/// the whole of exactly one frame however many physics steps (0..n) it runs. A key, button or
/// finger changes state at most once a frame; a second change (a press and release inside one
/// frame) is carried to the next frame, so no press is lost or repeated.
/// Must not outlive its World. The newest live Input is the current one.
class Input : public WorldSystem, public CurrentInstance<Input> {
  public:
    /// Joins `world`'s frame, reading events from `source` (kept by reference).
    Input(World& world, InputSource& source);
    ~Input() override;

    /// The current Input; throws std::logic_error("Input is not initialized") when none.
    static Input& Current() { return CurrentOrThrow("Input"); }

    /// The left mouse button also acts as one finger on the touch screen (default on), so the
    /// desktop plays the touch controls; the touch then carries the mouse's position.
    bool mouseActsAsFinger = true;

    void RunPhase(FramePhase phase) override;
    /// Reads the source: done at the start of every frame.
    void PollInput();
    void SetSource(InputSource& source) { source_ = &source; }

    // ---- Touches ----
    int touchCount() const { return int(touchTracker_.touches().size()); }
    /// The touch at `index` (0..touchCount()-1) of the list, which is ordered by finger id.
    /// Throws std::out_of_range for another index.
    const Touch& GetTouch(int index) const { return touchTracker_.touches().at(std::size_t(index)); }
    const std::vector<Touch>& touches() const { return touchTracker_.touches(); }
    /// Tap settings.
    TouchTracker& touchTracker() { return touchTracker_; }

    // ---- Keys and mouse buttons ----
    /// Held now.
    bool GetKey(KeyCode key) const;
    /// Pressed in this frame.
    bool GetKeyDown(KeyCode key) const;
    /// Released in this frame.
    bool GetKeyUp(KeyCode key) const;
    /// Mouse button 0 (left), 1 (right) or 2 (middle).
    bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
    /// Pixels, origin bottom-left.
    Vector2 mousePosition() const { return mousePosition_; }
    /// Mouse movement in this frame, pixels.
    Vector2 mouseDelta() const { return mousePosition_ - mouseFrameStart_; }
    /// Wheel notches scrolled in this frame.
    Vector2 mouseScrollDelta() const { return scroll_; }

    // ---- Named desktop axes and buttons ----
    /// Smoothed value of a named axis (keys move it by their sensitivity and gravity per
    /// second); 0 with a logged error (once a name) for a name that is not set up.
    float GetAxis(const std::string& name) const;
    /// As GetAxis without smoothing: -1, 0 or 1 for keys.
    float GetAxisRaw(const std::string& name) const;
    /// A named button (a positive key of the named entries) is held / went down / went up.
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    /// Replaces the named entries (DefaultInputAxes() at construction).
    void SetAxes(std::vector<InputAxis> axes);
    const std::vector<InputAxis>& axes() const { return axes_; }

    // ---- Screen ----
    /// Pixels; 1280 x 720 until the source reports a size.
    Vector2 screenSize() const { return screenSize_; }
    float screenWidth() const { return screenSize_.x; }
    float screenHeight() const { return screenSize_.y; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

  private:
    struct KeyState {
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    bool Apply(const InputEvent& e);
    bool ApplyKey(KeyCode key, bool down);
    bool ApplyTouch(const InputEvent& e);
    void UpdateAxes(float deltaTime);
    float RawValue(const InputAxis& axis) const;
    template <class F>
    bool AnyButtonKey(const std::string& name, F test) const;
    bool Known(const std::string& name) const;

    World& world_;
    InputSource* source_;
    TouchTracker touchTracker_;
    std::array<KeyState, kKeyCodeCount> keys_{};
    std::int64_t frame_ = 0;
    std::vector<InputEvent> carried_;
    std::set<int> blockedKeys_;
    std::set<std::int64_t> blockedFingers_;
    Vector2 mousePosition_{0.f};
    Vector2 mouseFrameStart_{0.f};
    Vector2 scroll_{0.f};
    std::vector<InputAxis> axes_;
    std::vector<float> axisValues_;
    mutable std::set<std::string> reported_;
    Vector2 screenSize_{1280.f, 720.f};
};

}  // namespace engine
