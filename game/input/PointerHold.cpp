/*
 * Decides which pointer works a control, asking the event system whether the recorded holder is
 * still there.
 */
#include "input/PointerHold.h"

#include "engine/ui/EventSystem.h"

namespace Game::UI {

bool PointerIsDown(int pointerId) {
    engine::EventSystem* events = engine::EventSystem::TryCurrent();
    return events && events->GetPointerData(pointerId) != nullptr;
}

bool PointerHold::TryTake(const engine::PointerEventData& press) {
    // The holder may press again; without an event system the old holder counts as gone.
    if (held_ && press.pointerId != id_ && PointerIsDown(id_)) return false;
    held_ = true;
    id_ = press.pointerId;
    return true;
}

}  // namespace Game::UI
