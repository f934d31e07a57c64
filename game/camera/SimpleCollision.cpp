#include "camera/SimpleCollision.h"

#include <algorithm>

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
    hits = engine::Physics::RaycastAll(ray.origin, ray.direction, tolerance + distance);
    std::stable_sort(hits.begin(), hits.end(), rayHitComparer);

    std::optional<float> solid = NearestSolid(hits);
    float result = solid ? *solid - tolerance : distance;
    return ClampDistance(result, minDistance, distance);
}

}  // namespace Game::Character
