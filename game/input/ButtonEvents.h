#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventHandlers.h"

namespace Game::UI {

/// Raises OnDownEvents when a pointer goes down on its object.
class ButtonOnDown : public engine::Component, public engine::IPointerDownHandler {
  public:
    engine::Event<void()> OnDownEvents;
    void OnPointerDown(engine::PointerEventData&) override { OnDownEvents.Invoke(); }
};

/// Raises OnUpEvents when the pointer pressed on its object goes up.
class ButtonOnUp : public engine::Component, public engine::IPointerUpHandler {
  public:
    engine::Event<void()> OnUpEvents;
    void OnPointerUp(engine::PointerEventData&) override { OnUpEvents.Invoke(); }
};

}  // namespace Game::UI
