#pragma once
#include "camera/RayProbe.h"

namespace Game::Character {

/// One ray from the aim point toward the camera; the nearest solid hit, less "RaycastTolerance",
/// is the free distance.
class SimpleCollision : public RayProbe {
  public:
    using RayProbe::RayProbe;

    float Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                  float distance) override;
};

}  // namespace Game::Character
