#include "player/ClimbingSensors.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Character {

namespace {

/// A memory older than this belongs to another climb.
constexpr float kMemoryLifetime = 0.5f;

}  // namespace

void ClimbingSensors::OnCreate() {
    ExposeMethod("EnableSensors", [this] { EnableSensors(); });
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    const float now = engine::Time::GameTime();
    if (now - lastCheckTime > kMemoryLifetime) prevHasWall = false;
    hasWall = false;
    shouldClimbToTop = false;
    if (disabled) {
        prevHasWall = false;
        return;
    }
    engine::Transform* owner = playerTransform.Get();
    const engine::Vector3 forward = (owner ? *owner : transform()).forward();
    const bool top = Probe(TopPoint.Get(), forward);
    const bool bottom = Probe(BottomPoint.Get(), forward);
    hasWall = top && bottom;
    shouldClimbToTop = bottom && !top;
    // The grace ticks are shared by all gaps of a climb: only a refused check gives them back.
    if (!hasWall && prevHasWall) {
        if (timer < maxNoWallTick) {
            ++timer;
            hasWall = true;
        } else {
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = now;
}

bool ClimbingSensors::Probe(const engine::Transform* from, const engine::Vector3& forward) const {
    if (!from) return false;
    // A trigger volume on a building's layer is no surface to hold on to.
    return engine::Physics::Raycast(from->position(), forward, RaycastLength, HookLayerMask,
                                    engine::QueryTriggerInteraction::Ignore);
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    Invoke("EnableSensors", disableTime);
}

void ClimbingSensors::EnableSensors() {
    disabled = false;
}

}  // namespace Game::Character
