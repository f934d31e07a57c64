#include "match/StartQuantityEnemiesSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Slider.h"
#include "match/GameplayFlowManager.h"

namespace Game::UI {

using Game::GlobalComponent::GameplayFlowManager;

void StartQuantityEnemiesSlider::OnCreate() {
    auto* slider = GetComponent<engine::Slider>();
    QuantitySlider = slider;
    if (slider) slider->onValueChanged.Add(this, &StartQuantityEnemiesSlider::ChangeQuantity);
}

void StartQuantityEnemiesSlider::OnStart() {
    UpdateValue();
}

void StartQuantityEnemiesSlider::UpdateValue() {
    if (engine::Slider* slider = QuantitySlider.Get())
        slider->SetValueWithoutNotify(float(GameplayFlowManager::StartQuantityPlayers()));
}

void StartQuantityEnemiesSlider::ChangeQuantity(float quantity) {
    // Bounded before the truncation: a value past the int range (or not a number) has no whole
    // part to take.
    const float bounded = std::isnan(quantity) ? 0.f : std::clamp(quantity, -1.0e6f, 1.0e6f);
    GameplayFlowManager::SetStartQuantityPlayers(int(bounded));
}

}  // namespace Game::UI
