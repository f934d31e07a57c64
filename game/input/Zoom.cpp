/*
 * Turns the changing distance between two fingers into a smoothed zoom delta. One update selects
 * the pair and its starting distance, later updates follow that pair, and fewer than two active
 * touches clears the state for a new gesture.
 */
#include "input/Zoom.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "input/TouchControlDrawing.h"

namespace Game::Character {

void Zoom::Init(std::shared_ptr<const TouchProcessor> processor) {
    BaseControl::Init(std::move(processor));
    Priority = 2;
    ZoomDelta = 0.f;
    Side = ControlSide::Arbitrary;
}

void Zoom::DetectTouches() {
    UpdateRect();
    if (ActiveTouchCount() < 2) {
        lastDistance = 0.f;
        Active = false;
        TouchIndex = TouchIndexAux = -1;
        ZoomDelta = 0.f;
        return;
    }
    if (!Active) return Select();
    const SimTouch* first = Slot(TouchIndex);
    const SimTouch* second = Slot(TouchIndexAux);
    if (first && second && first->Status != TouchStatus::Invalid && second->Status != TouchStatus::Invalid)
        Follow(*first, *second);
}

void Zoom::Follow(const SimTouch& first, const SimTouch& second) {
    float dist = glm::length(first.Position - second.Position);
    // At 0.02 s the smoothed distance covers a fifth of the gap: from 200 towards 300 it reaches
    // 220, so the delta is -0.2 times Sensitivity.
    float l = lastDistance + (dist - lastDistance) * std::clamp(engine::Time::DeltaTime() * 10.f, 0.f, 1.f);
    ZoomDelta = lastDistance > 0.f ? (lastDistance - l) * 0.01f * Sensitivity : 0.f;
    if (ReverseZoom) ZoomDelta = -ZoomDelta;
    lastDistance = l;
}

void Zoom::Select() {
    for (int i = 0; i < Processor()->GetTouchCount(); ++i) {
        const SimTouch& t = *Slot(i);
        // The start position decides, so a finger that slid in from outside is not taken.
        if (t.Status == TouchStatus::Invalid || !ContainPoint(t.StartPosition)) continue;
        if (TouchIndex == -1) {
            TouchIndex = i;
        } else if (TouchIndexAux == -1) {
            TouchIndexAux = i;
            lastDistance = glm::length(Slot(TouchIndex)->Position - t.Position);
        }
    }
    Active = TouchIndex != -1 && TouchIndexAux != -1;
    OperationTimer = 0.f;
}

void Zoom::Draw() {
    if (!HideGUI) TouchControlDrawing::Box(rect, "Zoom area");
}

}  // namespace Game::Character
