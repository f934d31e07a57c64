/*
 * Links the settings' density slider with the stored traffic limits, in both directions.
 */
#include "world/TrafficSlider.h"

#include "core/QualityManager.h"
#include "engine/scene/GameObject.h"

using Game::GlobalComponent::Quality::QualityManager;

void TrafficSlider::UpdteValue() {
    if (engine::Slider* slider = DensitySlider.Get())
        slider->SetValue(float(QualityManager::CountPedestrians()));
}

void TrafficSlider::ChangeDensity(float density) {
    // One whole number serves both limits: 7.9 sets each to 7.
    int count = QualityManager::TruncateToInt(density);
    QualityManager::SetCountPedestrians(count);
    QualityManager::SetCountVehicles(count);
}

void TrafficSlider::OnCreate() {
    // When no slider is found, an earlier registration stays as it was.
    if (engine::Slider* slider = gameObject().GetComponentInChildren<engine::Slider>(true))
        DensitySlider = slider;
}
