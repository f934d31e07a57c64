/*
 * Finds how far the camera may sit from the aim point by casting a single ray and passing its hits
 * to FreeDistance.
 */
#include "camera/SimpleCollision.h"

#include "camera/config/Config.h"
#include "engine/physics/Physics.h"

namespace Game::Character {

float SimpleCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                               float distance) {
    const Config::Config& table = Table();
    const float tolerance = table.GetFloat("RaycastTolerance");
    const float minDistance = table.GetFloat("MinDistance");

    ray.origin = cameraTarget;
    ray.direction = -cameraDir;
    CollectHits([&](std::span<engine::RaycastHit> room) {
        // The extra tolerance catches a wall just behind the camera: distance 5 with tolerance 0.2
        // casts 5.2.
        return engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, room, tolerance + distance);
    });
    return FreeDistance(hits, rayHitComparer, tolerance, minDistance, distance);
}

}  // namespace Game::Character
