/*
 * Ties a slider to the stored far clipping distance: UpdateQuality moves the slider, and the
 * slider's change action writes the distance back through QualityManager.
 */
#include "core/QualitySlider.h"

#include "core/QualityManager.h"
#include "engine/scene/GameObject.h"

namespace Game::GlobalComponent::Quality {

void QualitySlider::OnCreate() {
    if (engine::Slider* found = gameObject().GetComponentInChildren<engine::Slider>(true)) {
        slider = found;
        found->SetMaxValue(float(QualityManager::MaxFarClipPlane));
        found->minValue = float(QualityManager::MinFarClipPlane);
    }
    QualityManager::UpdateQuality.Add(this, &QualitySlider::UpdateSlider);
}

void QualitySlider::OnDestroy() {
    QualityManager::UpdateQuality.Remove(this, &QualitySlider::UpdateSlider);
}

void QualitySlider::UpdateSlider() {
    // Low stores 50, below the slider's minimum, so the slider then shows 100.
    if (engine::Slider* s = slider.Get()) s->SetValue(float(QualityManager::FarClipPlane()));
}

void QualitySlider::ChangeValue(float value) {
    // Instance() throws without a manager, so ApplyNow needs one in the scene. The other branch
    // leaves camera and fog alone; the manager's next OnStart picks the value up.
    if (ApplyNow)
        QualityManager::Instance().ChangeCameraCliping(value);
    else
        QualityManager::SetFarClipPlane(QualityManager::TruncateToInt(value));
}

}  // namespace Game::GlobalComponent::Quality
