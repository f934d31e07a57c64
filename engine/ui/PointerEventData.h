#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

/// The state of one pointer (a finger, or the mouse when it does not act as a finger), kept by
/// the event system from press to release and handed to every handler. Positions are screen
/// pixels with the origin at the bottom-left corner.
class PointerEventData {
  public:
    /// A touch's finger id, or EventSystem::kMousePointerId.
    int pointerId = 0;
    Vector2 position{0.f};
    /// Movement since the previous frame.
    Vector2 delta{0.f};
    /// Where the pointer was pressed.
    Vector2 pressPosition{0.f};
    /// The tap count of the press.
    int clickCount = 0;
    /// Between the begin and the end of a drag.
    bool dragging = false;
    /// A release over the pressed object will click it.
    bool eligibleForClick = false;
    /// Dragging starts only past the event system's threshold; a begin-drag handler may clear it.
    bool useDragThreshold = true;

    /// The object that took the press (its down handler, else its click handler).
    Ref<GameObject> pointerPress;
    /// The object hit at the press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that receives the drag events of this press.
    Ref<GameObject> pointerDrag;
    /// The object the pointer is over, as last sent enter.
    Ref<GameObject> pointerEnter;
    /// Objects that received enter and not yet exit, innermost first.
    std::vector<Ref<GameObject>> hovered;
    /// The front graphic under the pointer in this frame, and at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta != Vector2(0.f); }
};

}  // namespace engine
