/*
 * Follows one pointer from press to release: the press stores its position, each frame turns its
 * movement into axis values, and the release zeroes them.
 */
#include "input/TouchPad.h"

#include "engine/ui/EventSystem.h"
#include "input/JoyPad.h"

namespace Game::UI {

void TouchPad::OnEnable() {
    axes.Register(AxesToUse, HorizontalAxisName, VerticalAxisName);
    maxScreenSide = MaxScreenSide();
}

void TouchPad::OnDisable() {
    axes.Remove();
}

void TouchPad::OnPointerDown(engine::PointerEventData& eventData) {
    if (!pointerData.TryTake(eventData)) return;
    dragging = true;
    lastInput = eventData.position;
    // Starts the movement at the press point, so it is not measured from where an earlier press
    // ended.
    if (ControlType != ControlStyle::Absolute) onDownPosition = previousTouchPos = eventData.position;
}

void TouchPad::OnPointerUp(engine::PointerEventData& eventData) {
    if (!pointerData.IsHolder(eventData)) return;
    pointerData.Release();
    dragging = false;
    axes.Write(engine::Vector2(0.f));
}

void TouchPad::OnFrame() {
    if (!dragging) return;
    // Without a live position for the pointer, the last known one is used again.
    if (engine::EventSystem* events = engine::EventSystem::TryCurrent()) {
        if (const engine::PointerEventData* live = events->GetPointerData(pointerData.Id()))
            lastInput = live->position;
    }
    engine::Vector2 p = lastInput;
    pointerDelta = PadDelta(ControlType, p, previousTouchPos, onDownPosition, maxScreenSide);
    // Updated only after PadDelta has used the previous frame's position.
    previousTouchPos = p;
    axes.Write(pointerDelta * Sensitivity);
}

}  // namespace Game::UI
