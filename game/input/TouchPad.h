#pragma once
#include <string>

#include "core/ExecutionOrder.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "input/ControlAxes.h"
#include "input/PointerHold.h"

namespace Game::UI {

/// The on-screen look pad: every frame while pressed it writes the finger's movement (by
/// ControlType; with the default Look style the movement in this frame as a fraction of the
/// screen's longer side) times Sensitivity to its two named axes. Release writes zero;
/// disabling only removes the axes.
class TouchPad : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
  public:
    /// Runs before the camera manager (-50), which reads the axes in the same frame.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::TouchAxes;
    AxisOption AxesToUse = AxisOption::Both;
    /// Scales the output; default 1.
    float Sensitivity = 1.f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    // Run-time state (screen positions in pixels).
    bool dragging = false;
    engine::Vector2 onDownPosition{0.f};
    engine::Vector2 previousTouchPos{0.f};
    engine::Vector2 pointerDelta{0.f};
    float maxScreenSide = 0.f;
    /// The pressing pointer's last known position.
    engine::Vector2 lastInput{0.f};

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    ControlAxes axes;
    /// The remembered pointer.
    PointerHold pointerData;
};

}  // namespace Game::UI
