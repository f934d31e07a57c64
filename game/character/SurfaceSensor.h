#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "character/WaterSensor.h"
#include "engine/base/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Game::Character {

/// A water sensor with a downward ray that finds the ground height below the body and whether
/// the body is above water.
class SurfaceSensor : public WaterSensor {
  public:
    bool PSS_DebugLog = false;
    /// Layers the ground ray hits, water included.
    std::int32_t SurfaceLayerMask = 0;
    /// Ray origin offset from the body's position (metres).
    engine::Vector3 TransformPositionOffset{0.f};
    /// Ray length (metres); default 3.
    float CheckingRayLenght = 3.f;

    /// Height of the ground last found (metres).
    float CurrGroundSurfaceHeight() const { return groundHeight; }
    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    /// Hits of the last ground ray.
    const std::vector<engine::RaycastHit>& SurfaceRaycastHits() const { return surfaceRaycastHits; }

    void OnCreate() override;
    void CheckSurface() override;

  private:
    std::vector<engine::RaycastHit> surfaceRaycastHits;
    std::array<engine::RaycastHit, 10> currentHits{};
    float groundHeight = defaultSurfaceHeight;
};

}  // namespace Game::Character
