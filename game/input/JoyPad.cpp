/*
 * Turns one finger's hold on the pad into values for two named axes. OnPointerDown takes the
 * finger and puts thumb and base under it; OnFrame then looks the finger up by id, lets
 * FollowFinger move the graphics and writes either the finger's movement or the stick offset.
 * Release, reached from OnPointerUp and OnDisable, zeroes the axes and puts the graphics back.
 * InitializeComponents has to resolve the rectangles before a press can move them.
 */
#include "input/JoyPad.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "input/Joystick.h"
#include "input/PointerHold.h"

namespace Game::UI {

float MaxScreenSide() {
    engine::Input* input = engine::Input::TryCurrent();
    return input ? std::max(input->screenWidth(), input->screenHeight()) : 0.f;
}

// Look keeps the speed of the finger: 96 pixels in one frame on a 1920-pixel side give 0.05. Swipe
// keeps only the direction. Absolute and Relative measure from an onDownPosition that stays put,
// so a finger resting away from it goes on yielding a unit vector.
engine::Vector2 PadDelta(ControlStyle style, engine::Vector2 finger, engine::Vector2 previous,
                         engine::Vector2& onDownPosition, float maxScreenSide) {
    switch (style) {
        case ControlStyle::Look:
            onDownPosition = previous;
            return maxScreenSide > 0.f ? (finger - onDownPosition) / maxScreenSide : engine::Vector2(0.f);
        case ControlStyle::Swipe:
            onDownPosition = previous;
            return Normalized(finger - onDownPosition);
        case ControlStyle::Absolute:
        case ControlStyle::Relative:
            break;
    }
    return Normalized(finger - onDownPosition);
}

void JoyPad::InitializeComponents() {
    // The start positions are read once, before a press moves the rectangles; a later read could
    // record a dragged position as the start.
    if (initialized) return;
    initialized = true;
    thumbTransform = RectOf(Thumb);
    baseTransform = RectOf(Base);
    if (thumbTransform) thumbStartPosition = thumbTransform->anchoredPosition();
    if (baseTransform) baseStartPosition = baseTransform->anchoredPosition();
}

void JoyPad::ResetJoypadPosition() {
    InitializeComponents();
    if (thumbTransform) thumbTransform->SetAnchoredPosition(thumbStartPosition);
}

void JoyPad::OnCreate() {
    InitializeComponents();
}

void JoyPad::OnEnable() {
    axes.Register(AxesToUse, HorizontalAxisName, VerticalAxisName);
    maxScreenSide = MaxScreenSide();
}

void JoyPad::OnStart() {
    // Seeds the origin unless a press has already set it. Absolute depends on this, because
    // OnPointerDown leaves the origin alone for that style.
    if (onDownPosition == engine::Vector2(0.f) && thumbTransform) {
        onDownPosition = previousTouchPos = engine::Vector2(thumbTransform->position());
    }
}

void JoyPad::OnDisable() {
    Release();
    axes.Remove();
}

void JoyPad::OnPointerDown(engine::PointerEventData& eventData) {
    // A second finger on a held pad is ignored; so is the same press arriving twice.
    if (dragging && (eventData.pointerId == id || PointerIsDown(id))) return;
    // While dragging, this is reached only by a different pointer once PointerIsDown no longer
    // reports the old one; the pad then changes hands.
    engine::Vector3 at(eventData.position, 0.f);
    if (thumbTransform) thumbTransform->SetPosition(at);
    if (baseTransform) baseTransform->SetPosition(at);
    dragging = true;
    id = eventData.pointerId;
    if (PadControlStyle != ControlStyle::Absolute) onDownPosition = previousTouchPos = eventData.position;
}

void JoyPad::OnPointerUp(engine::PointerEventData& eventData) {
    // A lift by another finger leaves the hold alone. With nothing held the call goes through and
    // just restores the resting state.
    if (dragging && eventData.pointerId != id) return;
    Release();
}

void JoyPad::Release() {
    if (thumbTransform) thumbTransform->SetAnchoredPosition(thumbStartPosition);
    if (baseTransform) baseTransform->SetAnchoredPosition(baseStartPosition);
    id = -1;
    dragging = false;
    axes.Write(engine::Vector2(0.f));
}

engine::Vector2 JoyPad::FingerPosition() const {
    // Looked up by finger id: the list's index of a finger shifts when another finger lifts.
    if (engine::Input* input = engine::Input::TryCurrent()) {
        for (const engine::Touch& touch : input->touches())
            if (touch.fingerId == id) return touch.position;
    }
    return engine::Vector2(0.f);
}

engine::Vector2 JoyPad::FollowFinger(engine::Vector2 finger) {
    if (!thumbTransform || !baseTransform) return engine::Vector2(0.f);
    engine::Vector3 base = baseTransform->position();
    // An unused axis takes the base's coordinate, which holds the thumb level with the base on it.
    thumbTransform->SetPosition({axes.useX ? finger.x : base.x, axes.useY ? finger.y : base.y, 0.f});
    engine::Vector2 thumbLocal(thumbTransform->localPosition());
    engine::Vector2 baseLocal(baseTransform->localPosition());
    // Taken before the base is dragged along, so it can exceed the range; ClampTwoSided limits it
    // later.
    engine::Vector2 d = thumbLocal - baseLocal;

    float range = float(MovementRange);
    engine::Vector2 back = baseLocal - thumbLocal;
    float length = glm::length(back);
    // With a range of 100 and the thumb 150 to the right, back shrinks from (-150, 0) to (-100,
    // 0), so the base moves 50 to the right. Within the range back stays whole and the base keeps
    // its place.
    if (length > range && length > 0.f) back *= range / length;
    engine::Vector2 placed = thumbLocal + back;
    engine::Input* input = engine::Input::TryCurrent();
    float width = input ? input->screenWidth() : 0.f;
    float height = input ? input->screenHeight() : 0.f;
    // The pad's parent sits at the screen's lower-right corner, so its local x runs negative.
    placed.x = -std::clamp(-placed.x, range, std::max(range, width - range));
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires. Without an Input both sizes are 0 and the base is pinned at the range.
    placed.y = std::clamp(placed.y, range, std::max(range, height - range));
    baseTransform->SetLocalPosition({placed, baseTransform->localPosition().z});
    return d;
}

float JoyPad::ClampTwoSided(float s) const {
    float range = float(MovementRange);
    float limit = JoySensitivityLimit;
    // A limit of 1 would divide by zero below, and a larger one would hand std::clamp reversed
    // bounds.
    if (limit >= 1.f || range <= 0.f || limit < 0.f) return 0.f;
    // Output starts from 0 at the edge of the dead zone and is stretched back to the full range.
    // With R 100 and limit 0.2, s = 60 gives 40 / 0.8 = 50, and s = -150 gives -(80 / 0.8) = -100.
    return Sign(s) * std::clamp(std::abs(s) - range * limit, 0.f, (1.f - limit) * range) / (1.f - limit);
}

void JoyPad::OnFrame() {
    if (!dragging || !(UseJoy || UsePad)) return;
    engine::Vector2 p = FingerPosition();
    engine::Vector2 d = FollowFinger(p);
    bool useStick = !UsePad;
    if (UsePad) {
        pointerDelta = PadDelta(PadControlStyle, p, previousTouchPos, onDownPosition, maxScreenSide);
        previousTouchPos = p;
        // The stick steps in only when the movement is exactly zero. For Absolute and Relative
        // that means a finger on the origin, not merely one at rest.
        useStick = UseJoy && pointerDelta == engine::Vector2(0.f);
    }
    if (useStick) {
        float range = float(MovementRange);
        pointerDelta = range > 0.f ? engine::Vector2(ClampTwoSided(d.x), ClampTwoSided(d.y)) / range
                                   : engine::Vector2(0.f);
        pointerDelta *= JoySensitivity;
    }
    axes.Write(pointerDelta * Multipler);
}

}  // namespace Game::UI
