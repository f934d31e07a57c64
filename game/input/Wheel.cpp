/*
 * Turns one finger's motion round a wheel image into a limited angle and feeds it to a named
 * virtual axis. A press takes the hold, places the centre and takes the first angle sample; drags
 * add the change since the last sample. Release only ends the steering: the physics step eases the
 * angle back to zero, and it alone rotates the image.
 */
#include "input/Wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/VirtualInput.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "input/Joystick.h"

namespace Game::UI {
namespace {

constexpr float kDegrees = 57.29578f;

/// The single-argument arctangent of dir.y / dir.x in degrees, in [-90, 90].
float HalfTurnAngle(engine::Vector2 dir) {
    float a = std::atan2(dir.y, dir.x) * kDegrees;
    // atan2 covers the full circle, so its left half is folded over: 135 degrees becomes -45.
    if (a > 90.f) a -= 180.f;
    if (a < -90.f) a += 180.f;
    return a;
}

/// World units per local unit of `t`, measured by moving it one unit along each world axis.
float WorldPerLocal(engine::Transform& t) {
    engine::Vector3 local = t.localPosition();
    // Under a parent scaled by 2, this step moves the local position by half a unit per axis and
    // the result is 2; the old local position is then put back.
    t.SetPosition(t.position() + engine::Vector3(1.f));
    float moved = glm::length(t.localPosition() - local);
    t.SetLocalPosition(local);
    return moved > 0.f ? glm::length(engine::Vector3(1.f)) / moved : 1.f;
}

}  // namespace

void Wheel::OnEnable() {
    axis = engine::VirtualInput::Current().RegisterAxis(horizontalAxisName);
    _isSteering = false;
}

void Wheel::OnDisable() {
    hold.Release();
    if (engine::VirtualInput* registry = engine::VirtualInput::TryCurrent())
        registry->UnregisterAxis(horizontalAxisName);
}

void Wheel::OnStart() {
    ownStartPos = transform().position();
    auto* image = WheelImage ? dynamic_cast<engine::RectTransform*>(&WheelImage->transform()) : nullptr;
    if (!image) return;
    _wheelStartPos = image->position();
    _startPos = engine::Vector2(_wheelStartPos);
    _wheelRadius = image->rect().height() * 0.5f * WorldPerLocal(*image);
}

void Wheel::OnPointerDown(engine::PointerEventData& eventData) {
    if (!hold.TryTake(eventData)) return;
    engine::Vector2 p = eventData.position;
    // With the rest centre at x 0, a radius of 80 and a press at x 100 on the same height, the
    // centre moves to x 20.
    _tempWheelPos = p - Normalized(p - _startPos) * _wheelRadius;
    if (WheelImage) WheelImage->transform().SetPosition({_tempWheelPos, _wheelStartPos.z});
    Steer(p);
}

void Wheel::OnDrag(engine::PointerEventData& eventData) {
    if (hold.IsHolder(eventData)) Steer(eventData.position);
}

void Wheel::Steer(engine::Vector2 pointer) {
    engine::Vector2 dir = Normalized(pointer - _tempWheelPos);
    if (dir == engine::Vector2(0.f)) return;  // the finger on the centre gives no direction
    float a = HalfTurnAngle(dir);
    if (!_isSteering) {
        _isSteering = true;
        // The first sample after a press only sets the reference, so its step is 0 and a wheel
        // still returning is caught at its present angle.
        _angleNew = _angleOld = a;
    }
    _angleOld = _angleNew;
    _angleNew = a;
    // The half-turn arctangent wraps by 180 degrees where the finger crosses the vertical
    // through the centre; unwrapping keeps the turn smooth there without losing the motion.
    float step = a - _angleOld;
    // From 89 to -89 the raw step is -178, which unwraps to 2.
    if (step > 90.f) step -= 180.f;
    if (step < -90.f) step += 180.f;
    _currWheelAngle = std::clamp(_currWheelAngle + step, -MaxMinRotationAngle, MaxMinRotationAngle);
    WriteAxis();
}

void Wheel::OnPointerUp(engine::PointerEventData& eventData) {
    if (!hold.IsHolder(eventData)) return;
    hold.Release();
    _isSteering = false;
    transform().SetPosition(ownStartPos);
    if (WheelImage) WheelImage->transform().SetPosition(_wheelStartPos);
}

void Wheel::OnPhysicsStep() {
    if (!_isSteering && _currWheelAngle != 0.f) {
        // Takes off a share of what is left: at smoothness 1 a 0.02 s step brings 100 degrees to
        // 98. The cap at 1 stops a long step from passing the centre.
        float t = std::clamp(engine::Time::DeltaTime() * WheelMoveSmoothness, 0.f, 1.f);
        _currWheelAngle += (0.f - _currWheelAngle) * t;
        WriteAxis();
    }
    if (WheelImage) WheelImage->transform().SetRotation(engine::Euler(0.f, 0.f, _currWheelAngle));
}

void Wheel::WriteAxis() {
    if (axis) axis->Update(MaxMinRotationAngle != 0.f ? _currWheelAngle / MaxMinRotationAngle : 0.f);
}

}  // namespace Game::UI
