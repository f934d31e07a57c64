#pragma once
#include <vector>

#include "camera/RayProbe.h"

namespace Game::Character {

/// A sphere of "SphereCastRadius" swept from just beyond the aim point toward the camera; when
/// that start already touches something solid, a plain ray from further beyond instead.
class SphericalCollision : public RayProbe {
  public:
    using RayProbe::RayProbe;

    float Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                  float distance) override;

  private:
    /// Whether a solid collider overlaps the sphere of `radius` at the ray's start.
    bool StartBlocked(float radius);

    /// The colliders at the ray's start, kept from call to call as the hits are.
    std::vector<engine::Collider*> overlaps;
};

}  // namespace Game::Character
