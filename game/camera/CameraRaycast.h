#pragma once
#include <functional>
#include <vector>

#include "camera/ViewCollision.h"
#include "engine/base/Math.h"

namespace Game::Character {

/// One hit of a ray cast from the game camera through a screen point.
struct CameraRayHit {
    /// World point of the hit.
    engine::Vector3 point{0.f};
    /// Distance from the camera along the ray, world units.
    float distance = 0.f;
    /// The camera collision's class of the hit collider.
    ViewCollision::CollisionClass collisionClass = ViewCollision::CollisionClass::Collision;
};

/// The ray from the game camera through a screen point (pixels, origin bottom-left), with every
/// hit along it at unlimited length, in any order. The camera installs the real cast once it
/// and physics exist; until then no cast is set and every ray hits nothing.
struct CameraRaycast {
    using Cast = std::function<std::vector<CameraRayHit>(engine::Vector2 screenPoint)>;
    /// Empty by default: no hit.
    static inline Cast RaycastAll;
};

}  // namespace Game::Character
