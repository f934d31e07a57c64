/*
 * Flips a toggle on clicks while it is live and interactable; the new state is stored before
 * listeners hear of it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

bool Toggle::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
