/*
 * Works out how far collisions pull the camera in. OnCreate builds the collision algorithms over
 * one shared config table and installs CastFromCamera as the ray function behind CameraRaycast.
 * ProcessCollision then works in two steps: it first shifts the camera target towards the head,
 * then lets the algorithm named in the config set the distance from that shifted point.
 */
#include "camera/CameraCollision.h"

#include "camera/CameraManager.h"
#include "camera/CameraRaycast.h"
#include "camera/config/CollisionConfig.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Game::Character {

namespace {

/// Every hit of the ray from the camera manager's camera through a screen point, classified;
/// no hit while there is no camera or no collision.
std::vector<CameraRayHit> CastFromCamera(engine::Vector2 screenPoint) {
    std::vector<CameraRayHit> out;
    CameraManager* manager = CameraManager::TryInstance();
    engine::Camera* camera = manager ? manager->ViewCamera.Get() : nullptr;
    CameraCollision* collision = CameraCollision::TryInstance();
    if (!camera || !collision) return out;
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint, 0.f));
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction)) {
        // A hit without a collider cannot be classified, so it is left out.
        if (!hit.collider) continue;
        out.push_back({hit.point, hit.distance, collision->GetCollisionClass(*hit.collider)});
    }
    return out;
}

}  // namespace

void CameraCollision::OnCreate() {
    RegisterInstance(*this);
    Enabled = true;
    CameraManager* manager = CameraManager::TryInstance();
    if (manager) ViewCamera = manager->ViewCamera;
    config = GetComponent<Config::CollisionConfig>();
    engine::Ref<Config::Config> table(config.Get());
    targetCollision = std::make_unique<TargetCollision>(table);
    simpleCollision = std::make_unique<SimpleCollision>(table);
    volumetricCollision = std::make_unique<VolumetricCollision>(table);
    sphericalCollision = std::make_unique<SphericalCollision>(table);
    // The function looks up the manager and this component at each call, so it holds no pointer to
    // either and returns an empty list while one is missing.
    CameraRaycast::RaycastAll = CastFromCamera;
}

void CameraCollision::OnStart() {
    // A manager that had not taken its camera yet when this was created may have one now.
    if (!ViewCamera) {
        if (CameraManager* manager = CameraManager::TryInstance()) ViewCamera = manager->ViewCamera;
    }
    // The near clip plane is copied to the camera only here, unlike the values the getters read
    // from the table at each call.
    if (engine::Camera* camera = ViewCamera.Get()) camera->nearClipPlane = Current("NearClipPlane");
}

void CameraCollision::OnDestroy() {
    // An object that is not the registered instance must leave the ray function alone, since the
    // registered one still depends on it.
    if (!IsInstance(*this)) return;
    UnregisterInstance(*this);
    CameraRaycast::RaycastAll = nullptr;
}

void CameraCollision::ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                                       const engine::Vector3& dir, float distance, float& collisionTarget,
                                       float& collisionDistance) {
    if (!Enabled) {
        // 1 leaves the target where it is, so a disabled component changes neither target nor
        // distance.
        collisionTarget = 1.f;
        collisionDistance = distance;
        return;
    }
    collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
    ViewCollision* probe = GetCollisionAlgorithm(Table().GetSelection("CollisionAlgorithm"));
    // collisionTarget is the share of the way from head to target: 0 is the head, 1 the full
    // target, 0.25 a quarter of the way out. It must be known before the probe runs, because the
    // probe starts from this point.
    const engine::Vector3 pulledBack = cameraTarget * collisionTarget + targetHead * (1.f - collisionTarget);
    // Without a probe the distance stays as asked, though the target shift above still applies.
    collisionDistance = probe ? probe->Process(pulledBack, dir, distance) : distance;
}

float CameraCollision::GetRaycastTolerance() const {
    return Current("RaycastTolerance");
}
float CameraCollision::GetClipSpeed() const {
    return Current("ClipSpeed");
}
float CameraCollision::GetTargetClipSpeed() const {
    return Current("TargetClipSpeed");
}
float CameraCollision::GetReturnSpeed() const {
    return Current("ReturnSpeed");
}
float CameraCollision::GetReturnTargetSpeed() const {
    return Current("ReturnTargetSpeed");
}
float CameraCollision::GetHeadOffset() const {
    return Current("HeadOffset");
}

CameraCollision::CollisionClass CameraCollision::GetCollisionClass(const engine::Collider& coll) const {
    return ViewCollision::GetCollisionClass(coll, Table());
}

// Names must match exactly, including case. A missing or unknown name gives null, which
// ProcessCollision takes as no distance check. The result stays owned by this component.
ViewCollision* CameraCollision::GetCollisionAlgorithm(std::optional<std::string_view> algorithm) {
    if (!algorithm) return nullptr;
    if (*algorithm == "Simple") return simpleCollision.get();
    if (*algorithm == "Spherical") return sphericalCollision.get();
    if (*algorithm == "Volumetric") return volumetricCollision.get();
    return nullptr;
}

Config::Config& CameraCollision::Table() const {
    return ViewCollision::TableOf(config);
}

float CameraCollision::Current(const char* key) const {
    return Table().GetFloat(key);
}

}  // namespace Game::Character
