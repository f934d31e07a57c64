#include "camera/SphericalCollision.h"

#include "camera/config/Config.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Character {

float SphericalCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                                  float distance) {
    const Config::Config& table = Table();
    const float minDistance = table.GetFloat("MinDistance");
    const float tolerance = table.GetFloat("SphereCastTolerance");
    const float radius = table.GetFloat("SphereCastRadius");

    ray.origin = cameraTarget + cameraDir * radius;
    ray.direction = -cameraDir;
    if (StartBlocked(radius)) {
        ray.origin += cameraDir * radius;
        hits = engine::Physics::RaycastAll(ray.origin, ray.direction, tolerance + (distance - radius));
    } else {
        hits = engine::Physics::SphereCastAll(ray.origin, radius, ray.direction, radius + distance);
    }
    return FreeDistance(hits, rayHitComparer, tolerance, minDistance, distance);
}

bool SphericalCollision::StartBlocked(float radius) const {
    const Config::Config& table = Table();
    for (const engine::Collider* collider : engine::Physics::OverlapSphere(ray.origin, radius)) {
        if (collider && GetCollisionClass(*collider, table) == CollisionClass::Collision) {
            return true;
        }
    }
    return false;
}

}  // namespace Game::Character
