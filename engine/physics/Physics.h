#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Queries and settings on the current world's physics (PhysicsWorld::Current()).
///
/// Every query takes a 32-bit layer mask, by default kDefaultRaycastLayers (every layer but 2,
/// "Ignore Raycast"), and a QueryTriggerInteraction, by default UseGlobal (triggers are hit
/// unless SetQueriesHitTriggers(false)). Directions need not be unit length; a zero direction
/// hits nothing. Distances are in metres; an infinite (or longer) distance is cut to
/// kMaxQueryDistance. Queries see static colliders and triggers where their transforms are now
/// (a move since the last step included), and bodies where the last step or a Rigidbody teleport
/// put them. Sweeps ignore colliders that already overlap the shape at its start.
class Physics {
  public:
    /// Every layer but layer 2.
    static constexpr std::int32_t kDefaultRaycastLayers = ~std::int32_t(1 << 2);
    /// Every layer.
    static constexpr std::int32_t kAllLayers = -1;
    /// Longest query, metres; longer ones are cut here, where float fractions still give
    /// millimetres.
    static constexpr float kMaxQueryDistance = 10000.f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // ---- Settings ----
    /// Whether UseGlobal queries report triggers; default true (process-wide).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    /// Gravity of the current world, metres per second squared; default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// Stops (or, with false, restores) collisions between layers `a` and `b`.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers `a` and `b` do not collide.
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Moves Bullet's copies of moved colliders to their transforms now, before the next step.
    static void SyncTransforms();

    // ---- Rays ----
    /// Nearest hit of the ray; `hit` is left as "no hit" when it returns false.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when the ray hits anything.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        std::int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit of the ray (one per collider), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Hits of the ray into `results` without allocating: the nearest results.size() of them,
    /// nearest first; returns how many were written.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, std::int32_t layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::int32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when the segment hits anything.
    static bool Linecast(const Vector3& start, const Vector3& end,
                         std::int32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- Sweeps ----
    /// Nearest hit of a sphere of `radius` moved from `origin` along `direction`.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::int32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit of the swept sphere, nearest first.
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = kInfinity,
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As SphereCastAll into `results` without allocating: the nearest results.size() hits.
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfinity,
                                  std::int32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit of the capsule around the segment `point1`-`point2` with `radius`, swept.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                            std::int32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit of the swept capsule, nearest first.
    static std::vector<RaycastHit> CapsuleCastAll(
        const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
        float maxDistance = kInfinity, std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- Overlaps (each collider once, in no particular order) ----
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As OverlapSphere into `results`; returns how many were written (the rest are dropped).
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     std::int32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching a box of `halfExtents` (metres) at `center` turned by `orientation`.
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = Identity(),
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::span<Collider*> results, const Quaternion& orientation = Identity(),
                                  std::int32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching the capsule around `point0`-`point1` with `radius`.
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point0, const Vector3& point1, float radius,
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results,
                                      std::int32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when anything touches the sphere.
    static bool CheckSphere(const Vector3& center, float radius,
                            std::int32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The point on or in `collider` nearest to `point` (the point itself when inside).
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
};

}  // namespace engine
