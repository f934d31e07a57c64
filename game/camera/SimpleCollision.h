#pragma once
#include <vector>

#include "camera/RayHitComparer.h"
#include "camera/ViewCollision.h"
#include "engine/render/Ray.h"

namespace Game::Character {

/// One ray from the aim point toward the camera; the nearest solid hit, less "RaycastTolerance",
/// is the free distance.
class SimpleCollision : public ViewCollision {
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
};

}  // namespace Game::Character
