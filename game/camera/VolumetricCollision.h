#pragma once
#include <array>
#include <vector>

#include "camera/RayHitComparer.h"
#include "camera/ViewCollision.h"
#include "engine/render/Ray.h"

namespace Game::Character {

/// Four rays from the aim point toward the camera, each skewed by one world axis (left,
/// forward, right, back); the nearest solid hit of all four, less "RaycastTolerance" and a
/// further half unit, is the free distance. Allocates nothing per call.
class VolumetricCollision : public ViewCollision {
  public:
    using RayHitComparer = Character::RayHitComparer;

    /// Added to the nearest solid hit's distance; world units.
    static constexpr float offset = -0.5f;
    /// Number of rays.
    static constexpr int maxRays = 4;
    /// Hits seen per ray; further hits of the same ray are not seen.
    static constexpr int bufferSize = 10;

    explicit VolumetricCollision(engine::Ref<Config::Config> config);

    float Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                  float distance) override;

    /// The hits of all rays of the last call, nearest first; room for 16 from the start.
    std::vector<engine::RaycastHit> hits;
    /// The rays of the last call; all zero before the first.
    std::array<engine::Ray, maxRays> rays;
    RayHitComparer rayHitComparer;
    /// The hits of one ray.
    std::array<engine::RaycastHit, bufferSize> currentHits;

  private:
    /// The world axes the rays are skewed by, in ray order.
    static const std::array<engine::Vector3, maxRays> skews;
};

}  // namespace Game::Character
