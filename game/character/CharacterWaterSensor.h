#pragma once
#include <memory>

#include "character/WaterSensor.h"
#include "core/SlowUpdateProc.h"
#include "engine/scene/GameObject.h"

namespace Game::Character {

class HitEntity;

/// Drowns the entity it is bound to once the entity's origin sinks DepthForDrowning below the
/// surface, and shows a splash at the surface while the entity is in water.
class CharacterWaterSensor : public WaterSensor {
  public:
    /// Period of the drowning check (seconds).
    static constexpr float slowUpdateTime = 0.25f;

    bool CWS_DebugLog = false;
    /// The splash shown at the surface while the entity is in water (switched by its active flag).
    engine::Ref<engine::GameObject> WaterEffect;
    /// Depth of the entity's origin below the surface at which it drowns (metres); default 1.6.
    float DepthForDrowning = 1.6f;

    void OnCreate() override;
    void OnPhysicsStep() override;
    /// One surface check, then binds the entity the sensor drowns.
    void Init(HitEntity* entity);
    using WaterSensor::Init;

  private:
    void SlowUpdate();
    void ShowWaterEffect(float entityHeight);

    engine::Ref<HitEntity> currentHitEntity;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Character
