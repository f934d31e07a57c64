/*
 * Keeps a settings button in step with the stored quality: a press goes to QualityManager, which
 * stores the step and then raises UpdateQuality, on which each subscribed button redraws itself.
 */
#include "core/QualityButton.h"

#include "engine/scene/GameObject.h"

namespace Game::GlobalComponent::Quality {

void QualityButton::OnCreate() {
    QualityManager::UpdateQuality.Add(this, &QualityButton::UpdateButtonState);
}

void QualityButton::OnDestroy() {
    // The event is static and outlives the button, so a handler left behind would be called on a
    // destroyed object.
    QualityManager::UpdateQuality.Remove(this, &QualityButton::UpdateButtonState);
}

void QualityButton::UpdateButtonState() {
    bool selected = QualityManager::QualityLvl() == QualityLvl;
    if (engine::GameObject* on = OnStateObject.Get()) on->SetActive(selected);
    if (engine::GameObject* off = OffStateObject.Get()) off->SetActive(!selected);
}

void QualityButton::SetQualityLvl() {
    QualityManager::ChangeQuality(QualityLvl, ApplyNow);
}

}  // namespace Game::GlobalComponent::Quality
