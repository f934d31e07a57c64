#include "input/Stick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "input/TouchControlDrawing.h"

namespace Game::Character {
namespace {

/// Turns d toward straight up by the fraction `amount` of the angle between them.
engine::Vector2 TurnTowardUp(engine::Vector2 d, float amount) {
    float angle = std::atan2(d.x, d.y);  // from up, clockwise positive
    float turned = angle * (1.f - amount);
    float m = glm::length(d);
    return engine::Vector2(std::sin(turned), std::cos(turned)) * m;
}

}  // namespace

void Stick::GameUpdate() {
    DetectTouches();
    input = engine::Vector2(0.f);
    if (TouchIndex == -1) return;
    const SimTouch* t = Slot(TouchIndex);
    if (!t || t->Status == TouchStatus::Invalid) {
        TouchIndex = -1;
        return;
    }
    engine::Vector2 d = t->Position - t->StartPosition;
    float m = glm::length(d);
    if (Sensitivity < 1.f) d = TurnTowardUp(d, Sensitivity);
    float r = CircleSize / 2.f - HitSize / 2.f;
    // A stick set up in code with its knob as wide as its circle has no travel: no input.
    if (m <= std::numeric_limits<float>::denorm_min() || !(r > 0.f)) return;
    d *= m / r;
    input = engine::Vector2(std::clamp(d.x, -r, r), std::clamp(d.y, -r, r)) / r;
}

void Stick::Draw() {
    if (HideGUI || TouchIndex == -1) return;
    const SimTouch* t = Slot(TouchIndex);
    if (!t) return;
    float h = ScreenSize().y;
    auto square = [h](engine::Vector2 centre, float side) {
        return engine::Rect{engine::Vector2(centre.x - side / 2.f, h - centre.y - side / 2.f),
                            engine::Vector2(side)};
    };
    if (!MoveControlsCircle.empty())
        TouchControlDrawing::Box(square(t->StartPosition, CircleSize), MoveControlsCircle);
    if (!MoveControlsHit.empty()) TouchControlDrawing::Box(square(t->Position, HitSize), MoveControlsHit);
}

}  // namespace Game::Character
