#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "camera/RayHitComparer.h"
#include "engine/base/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace Game::Character {

namespace Config {
class Config;
}

/// The base of the view probes: one way of finding how far behind the aim point the camera may
/// stand before something solid is in the way. Also home of the collider classification.
class ViewCollision {
  public:
    /// How a collider counts for the camera.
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

    /// `config` is the collision table shared by every probe.
    explicit ViewCollision(engine::Ref<Config::Config> config) : config(config) {}
    virtual ~ViewCollision() = default;

    /// The free distance (world units) behind cameraTarget along -cameraDir (unit length), at
    /// most `distance` and at least the table's "MinDistance".
    virtual float Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                          float distance) = 0;

    /// Trigger first, then ignored (an IgnoreCollision working in the current camera mode, or
    /// the ignore tag), then see-through (TransparentCollision or the see-through tag), else
    /// solid. A tag of none matches no object.
    static CollisionClass GetCollisionClass(const engine::Collider& collider,
                                            std::optional<std::string_view> ignoreTag,
                                            std::optional<std::string_view> transparentTag);
    /// The classification with the current set's "IgnoreCollisionTag" and
    /// "TransparentCollisionTag" of the collision table.
    static CollisionClass GetCollisionClass(const engine::Collider& collider, const Config::Config& table);
    /// Reports the collider's object to the occluder fading for this step.
    static void UpdateTransparency(const engine::Collider& collider);

    /// The table behind `config`; std::logic_error when there is none.
    static Config::Config& TableOf(const engine::Ref<Config::Config>& config);

    /// The shared collision table.
    engine::Ref<Config::Config> config;

  protected:
    /// The shared table; std::logic_error when there is none.
    Config::Config& Table() const { return TableOf(config); }
    /// Walks hits sorted by distance: reports every see-through hit for fading (also those
    /// beyond the nearest solid one) and returns the distance of the nearest solid hit.
    std::optional<float> NearestSolid(std::span<const engine::RaycastHit> sortedHits) const;
    /// Sorts `hits` by distance, reports the see-through ones, and returns the free distance:
    /// the nearest solid hit's distance less `tolerance`, else `distance`, then ClampDistance.
    float FreeDistance(std::vector<engine::RaycastHit>& hits, const RayHitComparer& comparer, float tolerance,
                       float minDistance, float distance) const;
    /// result limited to [minDistance, distance], the lower bound first: a distance below
    /// minDistance gives minDistance.
    static float ClampDistance(float result, float minDistance, float distance);
};

}  // namespace Game::Character
