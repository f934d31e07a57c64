/*
 * Lets two touch buttons write one shared virtual axis. Enabling finds or registers the axis by
 * name and links partners through the static list of enabled buttons; pointer events then write to
 * it.
 */
#include "input/AxisTouchButton.h"

#include <algorithm>
#include "engine/base/Math.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/Time.h"

namespace Game::UI {

void AxisTouchButton::OnEnable() {
    engine::VirtualInput& registry = engine::VirtualInput::Current();
    axis = registry.FindAxis(axisName);
    // The second button of a pair finds the first one's axis and shares it instead of registering
    // the name again.
    if (!axis) axis = registry.RegisterAxis(axisName);
    FindPairedButton();
    if (AxisTouchButton* other = pairedWith.Get(); other && !other->pairedWith) other->pairedWith = this;
    enabledButtons.emplace_back(this);
}

void AxisTouchButton::OnDisable() {
    std::erase_if(enabledButtons,
                  [this](const engine::Ref<AxisTouchButton>& b) { return !b || b.Get() == this; });
    if (engine::VirtualInput* registry = engine::VirtualInput::TryCurrent())
        registry->UnregisterAxis(axisName);
}

void AxisTouchButton::FindPairedButton() {
    for (const engine::Ref<AxisTouchButton>& ref : enabledButtons) {
        AxisTouchButton* other = ref.Get();
        // No break, so the latest enabled match wins.
        if (other && other != this && other->axisName == axisName) pairedWith = other;
    }
}

void AxisTouchButton::OnPointerDown(engine::PointerEventData&) {
    if (!pairedWith) FindPairedButton();
    // With responseSpeed 3 and a 0.02 s frame, a press from 0 toward 1 writes 0.06.
    if (axis)
        axis->Update(
            engine::MoveTowards(axis->GetValue(), axisValue, responseSpeed * engine::Time::DeltaTime()));
}

void AxisTouchButton::OnPointerUp(engine::PointerEventData&) {
    // Zero at once: a step toward zero leaves the axis off centre whenever the release frame is
    // shorter than the press frame.
    if (axis) axis->Update(0.f);
}

}  // namespace Game::UI
