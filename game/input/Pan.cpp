/*
 * Recognizes a pan from touch slots 0 and 1 and rates how steady it is with the Operations
 * counter. Each frame the counter is updated first, from the Active and Operating flags the
 * previous frame left, and then the touches are read. That order lets touch detection overrule the
 * counter: one finger pins it at the reporting level, while two fingers have to build it up by
 * moving alike.
 */
#include "input/Pan.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Time.h"
#include "input/TouchControlDrawing.h"

namespace Game::Character {
namespace {

constexpr float kTiny = std::numeric_limits<float>::denorm_min();

engine::Vector2 Normalized(engine::Vector2 v) {
    float m = glm::length(v);
    return m < 0.00001f ? engine::Vector2(0.f) : v / m;
}

float LengthSquared(engine::Vector2 v) {
    return glm::dot(v, v);
}

}  // namespace

void Pan::Init(std::shared_ptr<const TouchProcessor> processor) {
    BaseControl::Init(std::move(processor));
    Priority = 2;
    Side = ControlSide::Arbitrary;
}

void Pan::GameUpdate() {
    CountOperations();
    DetectTouches();
}

void Pan::CountOperations() {
    if (!Active) {
        OperationTimer = 0.f;
        Operations = 0;
        return;
    }
    float dt = engine::Time::DeltaTime();
    OperationTimer += dt;
    // The count gains 1 per moving frame up to 20 and loses 1 about every 0.1 s. A two-finger pan
    // at 60 frames per second therefore reaches 4 within a few frames, and short pauses don't end
    // it.
    if (Operating) Operations = std::min(Operations + 1, 20);
    if (OperationTimer > 0.1f) {
        OperationTimer = 0.f;
        Operations = std::max(Operations - 1, 0);
    }
    // This runs down only while the pan is active, because the inactive branch above returns
    // first.
    negTimeout -= dt;
    if (negTimeout > 0.f) Operations = 0;
}

void Pan::DetectTouches() {
    UpdateRect();
    const SimTouch* t0 = Slot(0);
    const SimTouch* t1 = Slot(1);
    // Both slots must exist even for a one-finger pan.
    if (ActiveTouchCount() == 0 || !t0 || !t1) {
        TouchIndex = TouchIndexAux = -1;
        Active = Operating = false;
        PanPosition = offset = engine::Vector2(0.f);
        return;
    }
    TrackStarts(*t0, *t1);
    Active = TouchIndex != -1 || TouchIndexAux != -1;
    if (!Active) return;
    const SimTouch* followed = Slot(TouchIndex != -1 ? TouchIndex : TouchIndexAux);
    if (!followed) {
        Active = Operating = false;
        return;
    }
    engine::Vector2 p = followed->Position + offset;
    // This compares with the previous frame's PanPosition, so that field must be written last.
    Operating = LengthSquared(p - PanPosition) > kTiny;
    bool twoFingers = TouchIndex != -1 && TouchIndexAux != -1;
    if (!twoFingers)
        Operations = ReportedOperations;
    else if (!DoublePan)
        Operations = 0;
    else
        TrackTwoFingers(*t0, *t1);
    PanPosition = p;
}

void Pan::TrackStarts(const SimTouch& t0, const SimTouch& t1) {
    if (t0.Status == TouchStatus::Start && ContainPoint(t0.StartPosition)) {
        TouchIndex = 0;
        offset = engine::Vector2(0.f);
        start0 = t0.Position;
        start1 = t1.Position;
    }
    if (t0.Status == TouchStatus::End) {
        TouchIndex = -1;
        // The offset keeps the pan from jumping when slot 1 takes over. With slot 0 lifted at
        // (300, 200) and slot 1 at (500, 200), it is (-200, 0), and the followed point stays at
        // (300, 200).
        if (TouchIndexAux != -1) offset = t0.Position - t1.Position;
    }
    // A finger the system took away stops being followed, as a lifted one does.
    if (t0.Status == TouchStatus::Invalid && TouchIndex == 0) TouchIndex = -1;
    if (t1.Status == TouchStatus::End || t1.Status == TouchStatus::Invalid) TouchIndexAux = -1;
    if (t1.Status == TouchStatus::Start && ContainPoint(t0.StartPosition)) {
        TouchIndexAux = 1;
        start0 = t0.Position;
        start1 = t1.Position;
    }
}

void Pan::TrackTwoFingers(const SimTouch& t0, const SimTouch& t1) {
    if (negTimeout > 0.f) {
        start0 = t0.Position;
        start1 = t1.Position;
        offset = engine::Vector2(0.f);
    } else {
        // The start points trail the fingers, closing about a sixth of the gap per frame at 60
        // frames per second, so the directions below reflect recent movement.
        float t = std::clamp(engine::Time::DeltaTime() * 10.f, 0.f, 1.f);
        start0 += (t0.Position - start0) * t;
        start1 += (t1.Position - start1) * t;
        if (LengthSquared(offset) > kTiny) offset = start0 - start1;
    }
    // This is the cosine between the two directions: fingers 30 degrees apart give 0.87 and count,
    // 45 degrees give 0.71 and don't. A resting finger gives 0, which stops the count without
    // starting the one-second block that opposite movement (below 0) brings.
    float c = glm::dot(Normalized(t0.Position - start0), Normalized(t1.Position - start1));
    if (c < 0.8f) Operating = false;
    if (c < 0.f) negTimeout = 1.f;
    if (Operations == 0) {
        start0 = t0.Position;
        start1 = t1.Position;
        offset = engine::Vector2(0.f);
    }
}

void Pan::Draw() {
    if (!HideGUI) TouchControlDrawing::Box(rect, "Pan area");
}

}  // namespace Game::Character
