#pragma once
#include "character/SurfaceStatePack.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

/// Counts the water trigger volumes (colliders on the layer "Water" whose origin lies at the
/// surface) that the body is inside, and remembers the surface height of the one entered last.
class WaterSensor : public engine::Component {
  public:
    /// Height reported while no water or ground was ever found.
    static constexpr float defaultSurfaceHeight = -1000.f;
    /// Index of the layer "Water"; -1 until the first sensor looks it up.
    static inline int WaterLayerNumber = -1;

    bool DebugLog = false;
    /// The sensor's collider; the collider on the same object when not set.
    engine::Ref<engine::Collider> sensorCollider;

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    /// Height of the water surface last found (metres).
    float CurrWaterSurfaceHeight() const { return waterHeight; }

    void OnCreate() override;
    void OnStart() override {}
    void OnEnable() override;
    /// One surface check.
    virtual void Init();
    /// Back to the start state: outside water, height -1000.
    virtual void Reset();
    void OnPhysicsStep() override;
    /// Refreshes the flags; runs every physics step.
    virtual void CheckSurface();
    /// Kept for callers; the trigger callbacks do the counting.
    void CheckWaterTriggers() {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  protected:
    bool IsWater(const engine::Collider& collider) const;

    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    engine::Ref<engine::Collider> lastEnteredTrigger;
};

}  // namespace Game::Character
