#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "input/ControlAxes.h"
#include "input/Curve.h"
#include "input/PointerHold.h"

namespace Game::UI {

/// The on-screen move stick. A press puts the stick under the finger (unless StaticPosition);
/// dragging writes the thumb's offset from the base, scaled by MovementRange and shaped by the
/// response curve, to its two named axes. Release and disabling write zero.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    /// Logs the offsets it writes (also needs GameManager::ShowDebugs); default off.
    bool DebugLog = false;
    /// R: the stick's reach in local units; default 100.
    int MovementRange = 100;
    /// The knob and the ring (interface objects, siblings under the stick).
    engine::Ref<engine::GameObject> Thumb;
    engine::Ref<engine::GameObject> Base;
    /// The stick stays where it is laid out instead of jumping to the finger; default off.
    bool StaticPosition = false;
    /// The response curve over [0, 1]; default the straight line.
    Curve InputModefaer;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    bool useX() const { return axes.useX; }
    bool useY() const { return axes.useY; }

  private:
    engine::Vector2 Calc(engine::Vector2 pointer);
    void UpdateVirtualAxes(engine::Vector2 offset);
    void ResetPositions();
    void Release();

    ControlAxes axes;
    PointerHold hold;
    engine::Ref<engine::RectTransform> thumbTransform;
    engine::Ref<engine::RectTransform> baseTransform;
    engine::Vector2 thumbStartPosition{0.f};
    engine::Vector2 baseStartPosition{0.f};
};

/// The interface rectangle of an object; null when it has none.
engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object);
/// The unit vector of v, or zero when v is shorter than 0.00001.
engine::Vector2 Normalized(engine::Vector2 v);
/// +1 for x >= 0, -1 otherwise.
inline float Sign(float x) {
    return x >= 0.f ? 1.f : -1.f;
}

}  // namespace Game::UI
