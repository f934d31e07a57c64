/*
 * Feeds the followed finger's scaled movement through a filter and keeps the result as the input
 * axis; Init makes a fresh filter, so old samples are dropped.
 */
#include "input/CameraPanel.h"

namespace Game::Character {

void CameraPanel::Init(std::shared_ptr<const TouchProcessor> processor) {
    BaseControl::Init(std::move(processor));
    cameraFilter.emplace(10, 0.5f);
}

void CameraPanel::GameUpdate() {
    DetectTouches();
    // Cleared first, so a frame without a finger gives no movement.
    input = engine::Vector2(0.f);
    if (TouchIndex == -1) return;
    const SimTouch* t = Slot(TouchIndex);
    if (!t || t->Status == TouchStatus::Invalid) {
        TouchIndex = -1;
        return;
    }
    if (!cameraFilter) cameraFilter.emplace(10, 0.5f);
    cameraFilter->AddSample(t->DeltaPosition * Sensitivity);
    input = cameraFilter->GetValue();
}

}  // namespace Game::Character
