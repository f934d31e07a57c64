#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "input/PointerHold.h"

namespace Game::UI {

class JoyPad;
class TouchPad;

/// A press area that, while a finger rests on it, swaps the look pad for the aim pad on its own
/// object, hands the press to the aim pad and holds the named buttons ("Aim", "Fire"); lifting
/// the finger swaps back and releases them.
class LookControlsSwitcher : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
  public:
    /// The look pad; unset: the first below the parent object.
    engine::Ref<Game::UI::TouchPad> TouchPad;
    /// The aim pad; unset: the one on this object.
    engine::Ref<Game::UI::JoyPad> JoyPad;
    /// The named buttons held while pressed.
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    void Release(engine::PointerEventData& eventData);

    PointerHold hold;
};

}  // namespace Game::UI
