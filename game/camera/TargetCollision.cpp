/*
 * Works out how much of the line from head to aim point is usable. The ray's hits are copied out
 * of a fixed buffer and sorted, and the nearest solid one sets the factor; ignored and see-through
 * hits are passed over.
 */
#include "camera/TargetCollision.h"

#include <algorithm>
#include <optional>

#include "camera/ViewCollision.h"
#include "camera/config/Config.h"
#include "engine/physics/Physics.h"

namespace Game::Character {

float TargetCollision::CalculateTarget(const engine::Vector3& targetHead,
                                       const engine::Vector3& cameraTarget) {
    const Config::Config& table = ViewCollision::TableOf(config);
    const std::optional<std::string_view> ignoreTag = table.GetString(Ignorecollisiontag);
    const std::optional<std::string_view> transparentTag = table.GetString(Transparentcollisiontag);
    const float radius = table.GetFloat(Targetsphereradius);

    const engine::Vector3 toAim = cameraTarget - targetHead;
    const float headToAim = glm::length(toAim);
    hits.clear();
    int count = engine::Physics::RaycastNonAlloc(targetHead, toAim, currentHits, radius + headToAim);
    // Only the first count entries belong to this call; the others are left from earlier ones.
    hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + count);
    StableSortHits(hits, rayHitComparer);

    // With a head-to-aim distance of 2 and radius 0.3, a hit at 1.5 gives 0.6. A hit at 2.1,
    // beyond the aim point but within the extended ray, still gives 0.9.
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        if (ViewCollision::GetCollisionClass(*hit.collider, ignoreTag, transparentTag) !=
            ViewCollision::CollisionClass::Collision) {
            continue;
        }
        // A zero head-to-aim distance casts no ray, so no hit reaches this division.
        return std::clamp((hit.distance - radius) / headToAim, 0.f, 1.f);
    }
    return 1.f;
}

}  // namespace Game::Character
