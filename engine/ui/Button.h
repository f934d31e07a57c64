#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

/// A clickable area: raises onClick when a pointer pressed on it is released on it, while it is
/// interactable. It needs a raycast target (an Image) on its object or below to be hit.
class Button : public Component, public IPointerClickHandler {
  public:
    /// The button's own switch; default on.
    bool interactable = true;
    /// Raised on each click.
    Event<void()> onClick;

    /// Interactable itself and under no group that forbids interaction.
    bool IsInteractable() const;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
