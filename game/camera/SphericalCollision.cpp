/*
 * Finds the free camera distance with a swept sphere, which notices obstacles beside the line that
 * a thin ray would miss. Process first tests the sphere's starting place through StartBlocked and
 * falls back to a ray when it is occupied; either way the hits go to FreeDistance.
 */
#include "camera/SphericalCollision.h"

#include <algorithm>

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

    // Starting one radius beyond the aim point puts the sphere's front on that point. The sweep of
    // radius + distance then ends with its centre at the wanted camera position.
    ray.origin = cameraTarget + cameraDir * radius;
    ray.direction = -cameraDir;
    // StartBlocked reads ray.origin, so the origin must be set before this call and moved only
    // after it.
    if (StartBlocked(radius)) {
        ray.origin += cameraDir * radius;
        CollectHits([&](std::span<engine::RaycastHit> room) {
            return engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, room,
                                                    tolerance + (distance - radius));
        });
    } else {
        CollectHits([&](std::span<engine::RaycastHit> room) {
            return engine::Physics::SphereCastNonAlloc(ray.origin, radius, ray.direction, room,
                                                       radius + distance);
        });
    }
    return FreeDistance(hits, rayHitComparer, tolerance, minDistance, distance);
}

bool SphericalCollision::StartBlocked(float radius) {
    const Config::Config& table = Table();
    overlaps.reserve(std::max(overlaps.capacity(), kFirstRoom));
    for (;;) {
        // A full buffer may have left out the one solid collider: look again with twice the room.
        overlaps.resize(overlaps.capacity());
        const int count = engine::Physics::OverlapSphereNonAlloc(ray.origin, radius, overlaps);
        for (int i = 0; i < count; ++i) {
            const engine::Collider* collider = overlaps[std::size_t(i)];
            if (collider && GetCollisionClass(*collider, table) == CollisionClass::Collision) return true;
        }
        // Spare room proves that the query returned everything, so no solid collider was left out.
        if (std::size_t(count) < overlaps.size()) return false;
        overlaps.reserve(overlaps.size() * 2);
    }
}

}  // namespace Game::Character
