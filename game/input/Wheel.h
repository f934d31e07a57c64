#pragma once
#include <memory>
#include <string>

#include "engine/input/VirtualAxis.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "input/PointerHold.h"

namespace Game::UI {

/// The on-screen steering wheel: a press centres the wheel so the finger lies on its rim, turning
/// the finger around the centre turns the wheel up to MaxMinRotationAngle each way, and the axis
/// is the angle over that limit (counter-clockwise positive). Released, the wheel returns to
/// centre in the physics steps.
class Wheel : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IDragHandler {
  public:
    /// The turning image (an interface object).
    engine::Ref<engine::GameObject> WheelImage;
    /// M: the turn limit each way, degrees; default 540.
    float MaxMinRotationAngle = 540.f;
    /// The return speed: the fraction of the angle lost per second of physics time; default 1.
    float WheelMoveSmoothness = 1.f;
    std::string horizontalAxisName = "Horizontal";

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    /// The wheel's angle, degrees, within +-MaxMinRotationAngle.
    float CurrentAngle() const { return _currWheelAngle; }
    /// The wheel image's radius in screen pixels.
    float Radius() const { return _wheelRadius; }

  private:
    void Steer(engine::Vector2 pointer);
    void WriteAxis();

    std::shared_ptr<engine::VirtualAxis> axis;
    PointerHold hold;
    engine::Vector2 _startPos{0.f};
    engine::Vector3 _wheelStartPos{0.f};
    engine::Vector3 ownStartPos{0.f};
    engine::Vector2 _tempWheelPos{0.f};
    float _wheelRadius = 0.f;
    bool _isSteering = false;
    float _currWheelAngle = 0.f;
    float _angleOld = 0.f;
    float _angleNew = 0.f;
};

}  // namespace Game::UI
