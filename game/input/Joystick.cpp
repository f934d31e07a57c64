/*
 * Drives an on-screen stick from pointer events, not per frame. A press claims the pointer through
 * hold, its drags run Calc and then UpdateVirtualAxes, and a lift or the end of the drag runs
 * Release. Calc places the knob and returns the offset in local units, which UpdateVirtualAxes
 * scales, shapes and writes. OnCreate comes first, as it resolves the rectangles and records the
 * rest positions Release goes back to.
 */
#include "input/Joystick.h"

#include <algorithm>
#include <cstdio>

#include "core/GameManager.h"
#include "engine/base/Log.h"

namespace Game::UI {
namespace {

engine::Vector2 ClampMagnitude(engine::Vector2 v, float max) {
    float length = glm::length(v);
    // The second test avoids dividing by zero for a zero vector with a negative max.
    return length > max && length > 0.f ? v * (max / length) : v;
}

std::string Triple(engine::Vector2 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", double(v.x), double(v.y), 0.0);
    return text;
}

}  // namespace

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

engine::Vector2 Normalized(engine::Vector2 v) {
    float length = glm::length(v);
    return length < 0.00001f ? engine::Vector2(0.f) : v / length;
}

void Joystick::OnCreate() {
    thumbTransform = RectOf(Thumb);
    baseTransform = RectOf(Base);
    if (thumbTransform) thumbStartPosition = thumbTransform->anchoredPosition();
    if (baseTransform) baseStartPosition = baseTransform->anchoredPosition();
}

void Joystick::OnEnable() {
    axes.Register(axesToUse, horizontalAxisName, verticalAxisName);
    if (thumbTransform) thumbTransform->SetAnchoredPosition(thumbStartPosition);
}

void Joystick::OnDisable() {
    Release();
    axes.Remove();
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (!hold.TryTake(eventData)) return;
    // A fixed stick can be pressed off centre, so the press itself already gives an offset. A
    // jumping stick centres on the finger and writes nothing until the first drag.
    if (StaticPosition) {
        UpdateVirtualAxes(Calc(eventData.position));
        return;
    }
    engine::Vector3 at(eventData.position, 0.f);
    if (thumbTransform) thumbTransform->SetPosition(at);
    if (baseTransform) baseTransform->SetPosition(at);
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (!hold.IsHolder(eventData)) return;
    UpdateVirtualAxes(Calc(eventData.position));
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (hold.IsHolder(eventData)) Release();
}

void Joystick::OnEndDrag(engine::PointerEventData& eventData) {
    if (hold.IsHolder(eventData)) Release();
}

engine::Vector2 Joystick::Calc(engine::Vector2 pointer) {
    if (!thumbTransform || !baseTransform) return engine::Vector2(0.f);
    engine::Vector3 base = baseTransform->position();
    thumbTransform->SetPosition({useX() ? pointer.x : base.x, useY() ? pointer.y : base.y, 0.f});
    float range = float(MovementRange);
    engine::Vector2 baseLocal(baseTransform->localPosition());
    // Setting the screen position and reading back the local one converts the pointer into the
    // units of MovementRange.
    engine::Vector2 d = engine::Vector2(thumbTransform->localPosition()) - baseLocal;
    // For an offset of (120, 90) and a range of 100 the length is 150, so the knob lands at (80,
    // 60) while the returned offset is (100, 90).
    engine::Vector2 placed = baseLocal + ClampMagnitude(d, range);
    thumbTransform->SetLocalPosition({placed, thumbTransform->localPosition().z});
    // Each axis saturates on its own (a square), while the knob stays on the ring (a circle).
    return {std::clamp(d.x, -range, range), std::clamp(d.y, -range, range)};
}

void Joystick::UpdateVirtualAxes(engine::Vector2 offset) {
    bool debug = DebugLog && GameManager::ShowDebugs;
    if (debug) engine::Log::Debug(Triple(offset));
    engine::Vector2 n = MovementRange > 0 ? offset / float(MovementRange) : engine::Vector2(0.f);
    // The curve covers magnitudes only, so the sign is taken off and put back: with the straight
    // line and a range of 100, -50 becomes -0.5. Sign(0) is +1, so the curve has to be 0 at 0 for
    // a released stick to write zero.
    engine::Vector2 out(Sign(n.x) * InputModefaer.Evaluate(std::abs(n.x)),
                        Sign(n.y) * InputModefaer.Evaluate(std::abs(n.y)));
    axes.Write(out);
    if (debug) engine::Log::Debug(Triple(n) + " -> " + Triple(out));
}

void Joystick::ResetPositions() {
    if (thumbTransform) thumbTransform->SetAnchoredPosition(thumbStartPosition);
    if (baseTransform) baseTransform->SetAnchoredPosition(baseStartPosition);
}

void Joystick::Release() {
    hold.Release();
    ResetPositions();
    UpdateVirtualAxes(engine::Vector2(0.f));
}

}  // namespace Game::UI
