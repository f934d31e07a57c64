#pragma once
#include <limits>

#include "engine/base/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers()
/// (true unless changed).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// One hit of a ray or sweep query. The "no hit" value is the default: distance +infinity and a
/// null collider. The pointers are valid until the end of the frame (destroys are deferred);
/// keep a Ref for longer.
struct RaycastHit {
    /// World point where the ray (or the swept shape) touched the collider, metres.
    Vector3 point{0.f};
    /// Unit surface normal at the point, pointing out of the collider toward the query.
    Vector3 normal{0.f};
    /// Distance along the query direction from its origin to the hit, metres.
    float distance = std::numeric_limits<float>::infinity();
    /// The collider hit; null for "no hit".
    Collider* collider = nullptr;
    /// The rigid body the collider belongs to; null for static colliders.
    Rigidbody* rigidbody = nullptr;
    /// Triangle of a mesh collider that was hit; -1 for other shapes.
    int triangleIndex = -1;

    /// The hit collider's object; null for "no hit".
    GameObject* gameObject() const;
    /// The hit collider's transform; null for "no hit".
    Transform* transform() const;
    /// True for a real hit.
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
