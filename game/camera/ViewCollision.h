#pragma once

namespace Game::Character {

/// How a collider counts for the camera. Only the classification's values exist so far; the
/// camera collision probes that use them come with the camera.
class ViewCollision {
  public:
    enum class CollisionClass {
        /// Solid: stops the camera.
        Collision = 0,
        /// A trigger volume: passed through.
        Trigger = 1,
        /// Marked to be ignored: passed through.
        Ignore = 2,
        /// See-through: passed through and reported for fading.
        IgnoreTransparent = 3,
    };
};

}  // namespace Game::Character
