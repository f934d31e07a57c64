#pragma once
#include <vector>

#include "camera/RayHitComparer.h"
#include "camera/ViewCollision.h"
#include "engine/render/Ray.h"

namespace Game::Character {

/// A view probe that casts one ray or sweep per call and collects all of its hits.
class RayProbe : public ViewCollision {
  public:
    using RayHitComparer = Character::RayHitComparer;
    using ViewCollision::ViewCollision;

    /// The ray of the last call, reused by every call.
    engine::Ray ray;
    /// The hits of the last call, nearest first.
    std::vector<engine::RaycastHit> hits;
    RayHitComparer rayHitComparer;
};

}  // namespace Game::Character
