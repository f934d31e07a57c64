#pragma once
#include <array>
#include <vector>

#include "camera/RayHitComparer.h"
#include "engine/base/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

namespace Config {
class Config;
}

/// How far along the line from the followed target's head to the aim point the aim may lie
/// before something solid is in the way. Allocates nothing per call.
class TargetCollision {
  public:
    using RayHitComparer = Character::RayHitComparer;

    static constexpr const char* Ignorecollisiontag = "IgnoreCollisionTag";
    static constexpr const char* Transparentcollisiontag = "TransparentCollisionTag";
    static constexpr const char* Targetsphereradius = "TargetSphereRadius";
    /// Hits seen on the ray; further hits are not seen.
    static constexpr int bufferSize = 10;

    explicit TargetCollision(engine::Ref<Config::Config> config) : config(config) {
        hits.reserve(bufferSize);
    }

    /// The target factor, 0 to 1: 1 when nothing solid lies on the ray from targetHead toward
    /// cameraTarget (extended by "TargetSphereRadius"), else (hit distance - radius) / head-to-aim
    /// distance, clamped. See-through hits are not reported for fading here.
    float CalculateTarget(const engine::Vector3& targetHead, const engine::Vector3& cameraTarget);

    /// The hits of the last call, nearest first.
    std::vector<engine::RaycastHit> hits;
    RayHitComparer rayHitComparer;
    /// The shared collision table.
    engine::Ref<Config::Config> config;
    /// The hits of the ray.
    std::array<engine::RaycastHit, bufferSize> currentHits;
};

}  // namespace Game::Character
