#pragma once
#include <memory>
#include <optional>
#include <string>

#include "camera/SimpleCollision.h"
#include "camera/SphericalCollision.h"
#include "camera/TargetCollision.h"
#include "camera/ViewCollision.h"
#include "camera/VolumetricCollision.h"
#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace Game::Character {

namespace Config {
class CollisionConfig;
}

/// Keeps a following camera out of walls: one query per physics step of the following camera
/// modes tells how far toward the aim point the aim may lie and how far behind it the camera
/// may stand. Reads the CollisionConfig table on its own object, which must be added first.
/// While it lives, it also serves the input's ray from the camera through a screen point.
class CameraCollision : public engine::Component, public Game::Core::SceneSingleton<CameraCollision> {
  public:
    static constexpr const char* ClassName = "CameraCollision";
    using CollisionClass = ViewCollision::CollisionClass;

    // TryInstance() is the scene's component, set when it is created; null when there is none.

    /// Switches the query on or off.
    void Enable(bool status) { Enabled = status; }

    /// The query. cameraTarget is the aim point, targetHead the followed target's head, dir the
    /// camera's unit forward (the camera stands at cameraTarget - dir * distance), distance the
    /// wanted camera distance. collisionTarget: the target factor 0..1; collisionDistance: the
    /// free distance. Switched off: 1 and distance, nothing is cast. An algorithm that names no
    /// probe leaves the distance as asked.
    void ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                          const engine::Vector3& dir, float distance, float& collisionTarget,
                          float& collisionDistance);

    /// The current "RaycastTolerance"; world units.
    float GetRaycastTolerance() const;
    /// The current "ClipSpeed": easing of the camera distance while it shrinks.
    float GetClipSpeed() const;
    /// The current "TargetClipSpeed": easing of the target factor while it shrinks.
    float GetTargetClipSpeed() const;
    /// The current "ReturnSpeed": easing of the camera distance while it grows.
    float GetReturnSpeed() const;
    /// The current "ReturnTargetSpeed": easing of the target factor while it grows.
    float GetReturnTargetSpeed() const;
    /// The current "HeadOffset": height of the followed target's head; world units.
    float GetHeadOffset() const;

    /// ViewCollision::GetCollisionClass with the current set's two tags.
    CollisionClass GetCollisionClass(const engine::Collider& coll) const;
    /// "Simple", "Spherical" or "Volumetric" (exact, case-sensitive) give that probe; any other
    /// name, or none, gives null.
    ViewCollision* GetCollisionAlgorithm(std::optional<std::string_view> algorithm);

    /// The camera, from the camera manager when created.
    engine::Ref<engine::Camera> ViewCamera;
    /// The collision table on this object.
    engine::Ref<Config::CollisionConfig> config;
    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    /// Whether the query runs; default true.
    bool Enabled = true;

    /// Registers the instance, takes the camera and the table, makes the probes, installs the
    /// camera ray.
    void OnCreate() override;
    /// Sets the camera's near clip plane to "NearClipPlane".
    void OnStart() override;
    /// Clears the instance and the camera ray.
    void OnDestroy() override;

  private:
    Config::Config& Table() const;
    float Current(const char* key) const;
};

}  // namespace Game::Character
