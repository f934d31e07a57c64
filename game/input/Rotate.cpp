/*
 * Turns the twist of two fingers into a smoothed angle. One frame selects the fingers and later
 * frames follow them, comparing each new direction between them with the last. Dropping below two
 * active touches clears the selection, the remembered direction and the angle.
 */
#include "input/Rotate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "input/TouchControlDrawing.h"

namespace Game::Character {
namespace {

engine::Vector2 Normalized(engine::Vector2 v) {
    float m = glm::length(v);
    return m < 0.00001f ? engine::Vector2(0.f) : v / m;
}

}  // namespace

void Rotate::Init(std::shared_ptr<const TouchProcessor> processor) {
    BaseControl::Init(std::move(processor));
    Priority = 2;
    RotateAngle = 0.f;
    Side = ControlSide::Arbitrary;
}

void Rotate::DetectTouches() {
    UpdateRect();
    if (ActiveTouchCount() < 2) {
        Active = false;
        lastVector.reset();
        TouchIndex = TouchIndexAux = -1;
        RotateAngle = 0.f;
        return;
    }
    if (!Active) return Select();
    const SimTouch* first = Slot(TouchIndex);
    const SimTouch* second = Slot(TouchIndexAux);
    // If either finger is Invalid while enough touches remain, the angle and the remembered
    // direction keep their last values.
    if (first && second && first->Status != TouchStatus::Invalid && second->Status != TouchStatus::Invalid)
        Follow(*first, *second);
}

void Rotate::Follow(const SimTouch& first, const SimTouch& second) {
    engine::Vector2 n = Normalized(second.Position - first.Position);
    engine::Vector2 last = lastVector.value_or(n);
    float turn = std::atan2(n.y, n.x) - std::atan2(last.y, last.x);
    // Fingers turning across the half-turn line would otherwise read as a full turn back.
    constexpr float pi = 3.14159265358979f;
    // Going from 179 to -179 degrees gives -358, which becomes the real turn of 2 degrees.
    if (turn > pi) turn -= 2.f * pi;
    if (turn < -pi) turn += 2.f * pi;
    float target = Sensitivity * turn * 20.f;
    // With Sensitivity 1, a turn of 0.05 sets a target of 1; a frame of 1/60 s moves the angle
    // 1/30 of the way there. Once the fingers stop turning, it eases back toward 0.
    RotateAngle += (target - RotateAngle) * std::clamp(2.f * engine::Time::DeltaTime(), 0.f, 1.f);
    lastVector = n;
}

void Rotate::Select() {
    for (int i = 0; i < Processor()->GetTouchCount(); ++i) {
        const SimTouch& t = *Slot(i);
        // The test uses where the touch began, so a finger that slides into the rectangle later is
        // not picked.
        if (t.Status == TouchStatus::Invalid || !ContainPoint(t.StartPosition)) continue;
        if (TouchIndex == -1)
            TouchIndex = i;
        else if (TouchIndexAux == -1)
            TouchIndexAux = i;
    }
    Active = TouchIndex != -1 && TouchIndexAux != -1;
}

void Rotate::Draw() {
    if (!HideGUI) TouchControlDrawing::Box(rect, "Rotate area");
}

}  // namespace Game::Character
