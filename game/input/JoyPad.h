#pragma once
#include <string>

#include "core/ExecutionOrder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "input/ControlAxes.h"

namespace Game::UI {

/// The on-screen aim pad: a pad that writes the finger's movement (by ControlStyle) in frames in
/// which it moved and, while the finger holds still, a stick offset with a dead zone. The base
/// is dragged along when the finger goes beyond the reach. Works every frame while pressed.
class JoyPad : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler {
  public:
    /// Runs before the camera manager (-50), which reads the axes in the same frame.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::TouchAxes;
    /// R: the stick's reach in local units; default 100.
    int MovementRange = 100;
    engine::Ref<engine::GameObject> Thumb;
    engine::Ref<engine::GameObject> Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    /// Writes the stick offset in frames without finger movement; default on.
    bool UseJoy = true;
    /// Scales the stick offset; default 1.
    float JoySensitivity = 1.f;
    /// The dead zone, a fraction of R; default 0.
    float JoySensitivityLimit = 0.f;
    /// Scales everything written; default 1.
    float Multipler = 1.f;
    /// Writes the finger movement; default on.
    bool UsePad = true;

    // Run-time state.
    /// Screen positions, pixels.
    engine::Vector2 onDownPosition{0.f};
    engine::Vector2 previousTouchPos{0.f};
    engine::Vector2 pointerDelta{0.f};
    bool dragging = false;
    /// The pressing finger's id; -1 while free.
    int id = -1;
    /// The screen's longer side, pixels.
    float maxScreenSide = 0.f;

    /// Takes the thumb's and the base's rectangles and start positions, once.
    void InitializeComponents();
    /// InitializeComponents, then the thumb back at its start.
    void ResetJoypadPosition();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    /// The dead-zone mapping of one stick component: 0 inside R x limit, +-R from R on.
    float ClampTwoSided(float s) const;

  private:
    engine::Vector2 FingerPosition() const;
    engine::Vector2 FollowFinger(engine::Vector2 finger);
    void Release();

    ControlAxes axes;
    engine::Ref<engine::RectTransform> thumbTransform;
    engine::Ref<engine::RectTransform> baseTransform;
    engine::Vector2 thumbStartPosition{0.f};
    engine::Vector2 baseStartPosition{0.f};
    bool initialized = false;
};

/// The screen's longer side in pixels, from the current Input (0 without one).
float MaxScreenSide();
/// The finger movement a pad writes for a finger at `finger`, by style; updates onDownPosition.
engine::Vector2 PadDelta(ControlStyle style, engine::Vector2 finger, engine::Vector2 previous,
                         engine::Vector2& onDownPosition, float maxScreenSide);

}  // namespace Game::UI
