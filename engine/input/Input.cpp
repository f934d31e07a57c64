/*
 * Turns raw events into key, mouse, touch and axis state for one frame. PollInput resets the
 * per-frame values, applies the carried events ahead of the newly polled ones, then updates the
 * axes. Apply hands keys to ApplyKey and fingers to ApplyTouch; either answers false when a change
 * must wait, and the event goes back into carried_. The down and up queries compare stored frame
 * numbers with the current frame count.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The device finger id the mouse uses when it acts as a finger; real devices never use it.
constexpr std::int64_t kMouseFinger = INT64_MIN;

}  // namespace

Input::Input(World& world, InputSource& source) : world_(world), source_(&source) {
    SetAxes(DefaultInputAxes());
    world_.AddSystem(*this, {FramePhase::Input});
}

Input::~Input() {
    world_.RemoveSystem(*this);
}

// The phase is ignored because the constructor registers for FramePhase::Input alone.
void Input::RunPhase(FramePhase) {
    PollInput();
}

void Input::PollInput() {
    frame_ = Time::FrameCount();
    // Taken before any move is applied, so mouseDelta() covers all of this frame's moves.
    mouseFrameStart_ = mousePosition_;
    scroll_ = Vector2(0.f);
    touchTracker_.BeginFrame(frame_, Time::RealTime(), Time::UnscaledDeltaTime());
    blockedKeys_.clear();
    blockedFingers_.clear();
    std::vector<InputEvent> events;
    // Carried events go in first and the source appends behind them, which keeps each key's and
    // finger's events in order.
    events.swap(carried_);
    source_->Poll(events);
    for (const InputEvent& e : events)
        if (!Apply(e)) carried_.push_back(e);
    // Runs after the events, since RawValue reads the keys, mouse movement and wheel they set.
    UpdateAxes(Time::UnscaledDeltaTime());
}

// Returns false only for key and touch events that must wait; mouse moves, wheel and resizes apply
// at once.
bool Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            return ApplyKey(e.key, e.type == T::KeyDown);
        case T::MouseMove:
            mousePosition_ = e.position;
            if (mouseActsAsFinger && GetKey(KeyCode::Mouse0))
                ApplyTouch(InputEvent::Finger(T::TouchMove, kMouseFinger, e.position));
            return true;
        case T::MouseWheel:
            scroll_ += e.amount;
            return true;
        case T::Resize:
            screenSize_ = e.position;
            return true;
        default:
            return ApplyTouch(e);
    }
}

bool Input::ApplyKey(KeyCode key, bool down) {
    const int k = int(key);
    // None and out-of-range codes count as handled; answering false would carry them from frame to
    // frame forever.
    if (k <= 0 || k >= kKeyCodeCount) return true;
    KeyState& s = keys_[std::size_t(k)];
    // Down, up, down arriving in frame 10 applies the first down there, the up in frame 11 and the
    // second down in frame 12.
    bool changedNow = s.downFrame == frame_ || s.upFrame == frame_;
    if (blockedKeys_.count(k) || (s.held != down && changedNow)) {
        // Later events of the key keep their order behind the carried one.
        blockedKeys_.insert(k);
        return false;
    }
    if (s.held == down) return true;  // a repeat, or a release of a key never seen pressed
    s.held = down;
    (down ? s.downFrame : s.upFrame) = frame_;
    if (mouseActsAsFinger && key == KeyCode::Mouse0) {
        auto type = down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
        ApplyTouch(InputEvent::Finger(type, kMouseFinger, mousePosition_));
    }
    return true;
}

bool Input::ApplyTouch(const InputEvent& e) {
    using T = InputEvent::Type;
    // Once one event of a finger waits, its later ones wait too, so a new press cannot overtake a
    // pending release.
    if (blockedFingers_.count(e.finger)) return false;
    bool applied = true;
    switch (e.type) {
        case T::TouchDown:
            applied = touchTracker_.Press(e.finger, e.position);
            break;
        case T::TouchMove:
            applied = touchTracker_.Move(e.finger, e.position);
            break;
        case T::TouchUp:
        case T::TouchCancel:
            applied = touchTracker_.Release(e.finger, e.position, e.type == T::TouchCancel);
            break;
        default:
            break;
    }
    if (!applied) blockedFingers_.insert(e.finger);
    return applied;
}

bool Input::GetKey(KeyCode key) const {
    int k = int(key);
    return k > 0 && k < kKeyCodeCount && keys_[std::size_t(k)].held;
}

// The stored frame number stops matching when the frame count advances, so nothing has to reset a
// flag.
bool Input::GetKeyDown(KeyCode key) const {
    int k = int(key);
    return k > 0 && k < kKeyCodeCount && keys_[std::size_t(k)].downFrame == Time::FrameCount();
}

bool Input::GetKeyUp(KeyCode key) const {
    int k = int(key);
    return k > 0 && k < kKeyCodeCount && keys_[std::size_t(k)].upFrame == Time::FrameCount();
}

// ---------------------------------------------------------------- named axes

void Input::SetAxes(std::vector<InputAxis> axes) {
    // axisValues_ runs parallel to axes_, so both are replaced together and smoothing restarts
    // from 0.
    axes_ = std::move(axes);
    axisValues_.assign(axes_.size(), 0.f);
}

// Mouse and wheel give this frame's movement times scale, not a rate: 20 pixels at 0.1 read 2.
// Opposite keys held together cancel to 0.
float Input::RawValue(const InputAxis& a) const {
    switch (a.kind) {
        case InputAxis::Kind::MouseX:
            return mouseDelta().x * a.scale;
        case InputAxis::Kind::MouseY:
            return mouseDelta().y * a.scale;
        case InputAxis::Kind::Wheel:
            return scroll_.y * a.scale;
        case InputAxis::Kind::Keys:
            break;
    }
    float positive = GetKey(a.positiveKey) || GetKey(a.altPositiveKey) ? 1.f : 0.f;
    float negative = GetKey(a.negativeKey) || GetKey(a.altNegativeKey) ? 1.f : 0.f;
    return positive - negative;
}

// Motion passes through unsmoothed while keys ramp: with the default sensitivity of 3 and a
// deltaTime of 0.1, the step is 0.3.
void Input::UpdateAxes(float deltaTime) {
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        const InputAxis& a = axes_[i];
        float raw = RawValue(a);
        float& value = axisValues_[i];
        if (a.kind != InputAxis::Kind::Keys) {
            value = raw;
        } else if (raw == 0.f) {
            value = MoveTowards(value, 0.f, a.gravity * deltaTime);
        } else {
            // At 0.6 with the opposite key pressed the product is negative, so the value restarts
            // from 0 instead of first working its way back.
            if (a.snap && value * raw < 0.f) value = 0.f;
            value = MoveTowards(value, raw, a.sensitivity * deltaTime);
        }
    }
}

bool Input::Known(const std::string& name) const {
    for (const InputAxis& a : axes_)
        if (a.name == name) return true;
    // The insert succeeds only the first time, so a query made every frame logs a missing name
    // once.
    if (reported_.insert(name).second) Log::Error("Input axis \"" + name + "\" is not set up");
    return false;
}

float Input::GetAxis(const std::string& name) const {
    float best = 0.f;
    // The comparison is strict, so of two equal magnitudes with opposite signs the earlier entry
    // wins.
    for (std::size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name && std::abs(axisValues_[i]) > std::abs(best)) best = axisValues_[i];
    // Zero may mean an idle axis or an unknown name, so the name is checked only then.
    if (best == 0.f) Known(name);
    return best;
}

float Input::GetAxisRaw(const std::string& name) const {
    float best = 0.f;
    for (const InputAxis& a : axes_) {
        float v = a.name == name ? RawValue(a) : 0.f;
        if (std::abs(v) > std::abs(best)) best = v;
    }
    if (best == 0.f) Known(name);
    return best;
}

// Each positive key is tested by itself, so GetButtonDown is also true when a second key goes down
// while the first is held. Mouse and wheel entries never match.
template <class F>
bool Input::AnyButtonKey(const std::string& name, F test) const {
    if (!Known(name)) return false;
    for (const InputAxis& a : axes_)
        if (a.name == name && a.kind == InputAxis::Kind::Keys &&
            (test(a.positiveKey) || test(a.altPositiveKey)))
            return true;
    return false;
}

bool Input::GetButton(const std::string& name) const {
    return AnyButtonKey(name, [this](KeyCode k) { return GetKey(k); });
}

bool Input::GetButtonDown(const std::string& name) const {
    return AnyButtonKey(name, [this](KeyCode k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(const std::string& name) const {
    return AnyButtonKey(name, [this](KeyCode k) { return GetKeyUp(k); });
}

}  // namespace engine
