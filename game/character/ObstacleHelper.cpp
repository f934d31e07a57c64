#include "character/ObstacleHelper.h"

#include <array>
#include <optional>

#include "engine/physics/Physics.h"

namespace Game::Character::CharacterController {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
namespace Vec3 = engine::Vec3;

namespace {

/// The forward ray starts this high above the feet, so kerbs and slopes underfoot are no walls.
constexpr float kProbeHeight = 0.5f;
/// Faces with a larger upward component are floors or ramps, not walls.
constexpr float kMaxWallUpDot = 0.2f;
/// How far past the front face the downward ray looks for the top.
constexpr float kTopInset = 0.25f;
/// The room test starts this far above the top, so the top's own surface never counts.
constexpr float kRoomRayLift = 0.01f;

/// Hits the forward ray keeps, the nearest ones: room for a wall behind floors, kerbs and props.
constexpr std::size_t kFrontHits = 16;

std::optional<RaycastHit> FrontFace(const Vector3& origin, const Vector3& dir, float maxDistance,
                                    std::int32_t layerMask) {
    std::optional<RaycastHit> face;
    std::array<RaycastHit, kFrontHits> hits;
    const int count =
        Physics::RaycastNonAlloc(origin, dir, hits, maxDistance, layerMask, QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : std::span(hits).first(std::size_t(count))) {
        if (glm::dot(hit.normal, Vec3::Up) >= kMaxWallUpDot) continue;
        if (!face || hit.distance < face->distance) face = hit;
    }
    return face;
}

}  // namespace

Obstacle ObstacleHelper::FindObstacle(Vector3 pos, Vector3 dir, float maxDistance, float maxHeight,
                                      std::int32_t layerMask) {
    const float dirLength = glm::length(dir);
    if (!(dirLength > 1e-6f) || !(maxDistance > 0.f) || !(maxHeight > 0.f)) return {};
    dir /= dirLength;

    std::optional<RaycastHit> face = FrontFace(pos + Vec3::Up * kProbeHeight, dir, maxDistance, layerMask);
    if (!face) return {};

    // The ray ends at the face's height and misses a wall it starts inside, so a wall taller than
    // maxHeight has no top here.
    RaycastHit top;
    const Vector3 topOrigin = face->point + dir * kTopInset + Vec3::Up * maxHeight;
    if (!Physics::Raycast(topOrigin, Vec3::Down, top, maxHeight, Physics::kAllLayers,
                          QueryTriggerInteraction::Ignore))
        return {};

    Obstacle obstacle;
    obstacle.Type = GetType(pos, top.point);
    obstacle.WallPoint = top.point;
    obstacle.WallNormal = face->normal;
    obstacle.Height = top.distance;
    obstacle.Distance = face->distance;
    return obstacle;
}

ObstacleType ObstacleHelper::GetType(Vector3 ground, Vector3 wall) {
    // Only a hit closer than a character's height matters, so the ray need go no further.
    if (Physics::Raycast(wall + Vec3::Up * kRoomRayLift, Vec3::Up, HeightCharacter - kRoomRayLift,
                         Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        return ObstacleType::None;
    const float h = wall.y - ground.y;
    if (h < HeightObstacleLow) return ObstacleType::ObstacleLow;
    if (h < HeightObstacleMid) return ObstacleType::ObstacleMedium;
    if (h < HeightObstacleHigh) return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}

}  // namespace Game::Character::CharacterController
