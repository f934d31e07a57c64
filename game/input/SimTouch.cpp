/*
 * Keeps the state of one touch slot, fed either by a real finger or by the mouse standing in for
 * one. Both paths share lastPosition as the reference for movement, and both let a vanished touch
 * pass through End before it becomes Invalid. The simulated path also needs the previous mouse
 * status, so it has to run once per frame.
 */
#include "input/SimTouch.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace Game::Character {

SimTouch::SimTouch(int fingerID, engine::KeyCode simKey) : FingerId(fingerID) {
    SimulationKey = simKey;
}

// `touch` is written only when the finger is found, so use it only on true.
bool SimTouch::GetTouchByID(int id, engine::Touch& touch) {
    // A world without raw input (a headless tool, a bare test world) has no fingers.
    const engine::Input* input = engine::Input::TryCurrent();
    if (!input) return false;
    for (const engine::Touch& t : input->touches()) {
        if (t.fingerId != id) continue;
        touch = t;
        return true;
    }
    return false;
}

void SimTouch::UpdateTouchInput() {
    engine::Touch touch;
    if (GetTouchByID(FingerId, touch))
        Follow(touch);
    else
        Lose();
}

void SimTouch::Follow(const engine::Touch& touch) {
    DeltaPosition = touch.position - lastPosition;
    DeltaTime = touch.deltaTime;
    Position = touch.position;
    TapCount = touch.tapCount;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // The delta computed above was measured from the previous touch's position, so a new
            // touch resets both the reference and the delta.
            StartPosition = lastPosition = Position;
            DeltaPosition = engine::Vector2(0.f);
            Status = TouchStatus::Start;
            PressTime = 0.f;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            MoveOrRest();
            PressTime += engine::Time::DeltaTime();
            break;
        case engine::TouchPhase::Ended:
            Status = TouchStatus::End;
            break;
        case engine::TouchPhase::Canceled:
            // A canceled touch skips End, so it doesn't read as a normal release.
            Status = TouchStatus::Invalid;
            break;
    }
}

// lastPosition moves only when the threshold is passed, so slow movement adds up instead of being
// lost. With a threshold of 2, a step of 1.5 reads as Stationary, and a second one makes 3 and
// reads as Moving.
void SimTouch::MoveOrRest() {
    Status = TouchStatus::Stationary;
    if (glm::dot(DeltaPosition, DeltaPosition) > MoveThreshold * MoveThreshold) {
        Status = TouchStatus::Moving;
        lastPosition = Position;
    }
}

// A touch that disappears without an end event reports End for one update, and Invalid on the
// next.
void SimTouch::Lose() {
    Status = Status == TouchStatus::Invalid || Status == TouchStatus::End ? TouchStatus::Invalid
                                                                          : TouchStatus::End;
}

SimTouch::MouseStatus SimTouch::GetMouseStatus() const {
    if (!engine::Input::TryCurrent()) return MouseStatus::None;
    const engine::Input& in = engine::Input::Current();
    auto button = [&in] {
        if (in.GetMouseButtonDown(0)) return MouseStatus::StartDown;
        if (in.GetMouseButtonUp(0)) return MouseStatus::Up;
        return in.GetMouseButton(0) ? MouseStatus::Down : MouseStatus::None;
    };
    if (FingerId == 0) return button();
    if (!in.GetKey(SimulationKey)) return MouseStatus::None;
    // Once a second finger is Down, it stays Down while the key is held, even after the mouse
    // button is released. That lets the mouse go on to act as finger 0 while this one stays in
    // place.
    if (lastMouseStatus == MouseStatus::StartDown || lastMouseStatus == MouseStatus::None) {
        MouseStatus now = button();
        // A release can't begin a touch, so it counts as no press here.
        return now == MouseStatus::Up ? MouseStatus::None : now;
    }
    return lastMouseStatus;
}

void SimTouch::UpdateTouchSim() {
    float frame = engine::Time::DeltaTime();
    DeltaTime = frame;
    MouseStatus status = GetMouseStatus();
    const engine::Input* in = engine::Input::TryCurrent();
    // A second simulated finger that keeps its status rests where it was.
    bool resting = FingerId != 0 && status == lastMouseStatus && status != MouseStatus::None &&
                   status != MouseStatus::StartDown;
    Position = resting || !in ? lastPosition : in->mousePosition();
    DeltaPosition = Position - lastPosition;
    // This is stored only now because GetMouseStatus and the resting test both need the previous
    // value.
    lastMouseStatus = status;
    switch (status) {
        case MouseStatus::StartDown:
            Status = TouchStatus::Start;
            StartPosition = lastPosition = Position;
            DeltaPosition = engine::Vector2(0.f);
            tapTimeout = TapTimeWindow;
            break;
        case MouseStatus::Down:
            MoveOrRest();
            break;
        case MouseStatus::Up:
            Status = TouchStatus::End;
            // Each press reopens the tap window, and a release inside it raises the count. Once
            // the window has run out, the count returns to 1.
            if (tapTimeout > 0.f) ++TapCount;
            break;
        case MouseStatus::None:
            if (Status != TouchStatus::Invalid) Lose();
            break;
    }
    tapTimeout -= frame;
    if (tapTimeout < 0.f) TapCount = 1;
}

}  // namespace Game::Character
