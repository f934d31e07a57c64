/*
 * Sorts colliders into solid and passable for the camera and turns a list of ray hits into a free
 * distance. A probe gathers its hits and passes them to FreeDistance, which sorts them, lets
 * NearestSolid pick the first solid one and limits the result. On the same walk see-through hits
 * go to the TransparencyManager, so measuring the distance also drives the fading.
 */
#include "camera/ViewCollision.h"

#include <algorithm>
#include <stdexcept>

#include "camera/IgnoreCollision.h"
#include "camera/TransparencyManager.h"
#include "camera/TransparentCollision.h"
#include "camera/config/Config.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Game::Character {

namespace {
bool TagMatches(const engine::GameObject& go, std::optional<std::string_view> tag) {
    return tag && go.CompareTag(*tag);
}
}  // namespace

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(
    const engine::Collider& collider, std::optional<std::string_view> ignoreTag,
    std::optional<std::string_view> transparentTag) {
    // Tested before the marks, so a trigger that also carries TransparentCollision is passed
    // through without being faded.
    if (collider.isTrigger()) return CollisionClass::Trigger;
    const engine::GameObject& go = collider.gameObject();
    const IgnoreCollision* ignore = go.GetComponent<IgnoreCollision>();
    // An IgnoreCollision that is not working for the current camera decides nothing: the object
    // can still match a tag, be see-through or be solid.
    if ((ignore && ignore->IsWorkingForCurrentCamera()) || TagMatches(go, ignoreTag)) {
        return CollisionClass::Ignore;
    }
    if (go.GetComponent<TransparentCollision>() || TagMatches(go, transparentTag)) {
        return CollisionClass::IgnoreTransparent;
    }
    return CollisionClass::Collision;
}

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const engine::Collider& collider,
                                                               const Config::Config& table) {
    // A tag missing from the current set comes back as nullopt and then matches no object.
    return GetCollisionClass(collider, table.GetString("IgnoreCollisionTag"),
                             table.GetString("TransparentCollisionTag"));
}

void ViewCollision::UpdateTransparency(const engine::Collider& collider) {
    TransparencyManager::Instance().UpdateObject(collider.gameObject());
}

Config::Config& ViewCollision::TableOf(const engine::Ref<Config::Config>& config) {
    Config::Config* table = config.Get();
    if (!table) throw std::logic_error("CameraCollision needs a CollisionConfig on its object");
    return *table;
}

std::optional<float> ViewCollision::NearestSolid(std::span<const engine::RaycastHit> sortedHits) const {
    const Config::Config& table = Table();
    const std::optional<std::string_view> ignoreTag = table.GetString("IgnoreCollisionTag");
    const std::optional<std::string_view> transparentTag = table.GetString("TransparentCollisionTag");
    std::optional<float> nearest;
    for (const engine::RaycastHit& hit : sortedHits) {
        if (!hit.collider) continue;
        CollisionClass kind = GetCollisionClass(*hit.collider, ignoreTag, transparentTag);
        // The hits arrive nearest first, so the first solid one is kept. The loop goes on after it
        // because later see-through hits still have to be reported.
        if (kind == CollisionClass::Collision && !nearest) nearest = hit.distance;
        if (kind == CollisionClass::IgnoreTransparent) UpdateTransparency(*hit.collider);
    }
    return nearest;
}

float ViewCollision::FreeDistance(std::vector<engine::RaycastHit>& hits, const RayHitComparer& comparer,
                                  float tolerance, float minDistance, float distance) const {
    StableSortHits(hits, comparer);
    std::optional<float> solid = NearestSolid(hits);
    // With tolerance 1, limits 0.5 and 5, a solid hit at 4 gives 3, one at 0.8 gives -0.2 and is
    // raised to 0.5, and no solid hit gives the full 5.
    return ClampDistance(solid ? *solid - tolerance : distance, minDistance, distance);
}

float ViewCollision::ClampDistance(float result, float minDistance, float distance) {
    if (result < minDistance) return minDistance;
    if (result > distance) return distance;
    return result;
}

}  // namespace Game::Character
