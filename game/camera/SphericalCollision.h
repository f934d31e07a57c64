#pragma once
#include <vector>

#include "camera/RayHitComparer.h"
#include "camera/ViewCollision.h"
#include "engine/render/Ray.h"

namespace Game::Character {

/// A sphere of "SphereCastRadius" swept from just beyond the aim point toward the camera; when
/// that start already touches something solid, a plain ray from further beyond instead.
class SphericalCollision : public ViewCollision {
  public:
    using RayHitComparer = Character::RayHitComparer;
    using ViewCollision::ViewCollision;

    float Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                  float distance) override;

    /// The ray of the last call, reused by every call.
    engine::Ray ray;
    /// The hits of the last call, nearest first.
    std::vector<engine::RaycastHit> hits;
    RayHitComparer rayHitComparer;

  private:
    /// Whether a solid collider overlaps the sphere of `radius` at the ray's start.
    bool StartBlocked(float radius) const;
};

}  // namespace Game::Character
