#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

/// One point of a contact, seen from the receiving side.
struct ContactPoint {
    /// World position between the two surfaces, metres.
    Vector3 point{0.f};
    /// Unit normal pointing from the other collider toward this one.
    Vector3 normal{0.f};
    /// Signed gap between the surfaces, metres; negative while they overlap.
    float separation = 0.f;
    /// The receiving side's collider.
    Collider* thisCollider = nullptr;
    /// The other side's collider.
    Collider* otherCollider = nullptr;
};

/// A touching pair as handed to OnContactEnter/Stay/Exit of one side, after the physics step.
/// Transient: the pointers hold during the callback; keep a Ref for longer.
struct Contact {
    /// The other side's collider.
    Collider* collider = nullptr;
    /// The receiving side's collider.
    Collider* thisCollider = nullptr;
    /// The other side's rigid body; null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// Velocity of the other side minus this side's, metres per second, taken before the step
    /// solved the contact (so a falling body sees its impact speed, pointing up).
    Vector3 relativeVelocity{0.f};
    /// Total impulse the step applied to this side through the contact, newton-seconds.
    Vector3 impulse{0.f};
    /// The points of the pair; empty in OnContactExit.
    std::vector<ContactPoint> contacts;

    /// The other side's object.
    GameObject* gameObject() const;
    /// Number of points.
    int contactCount() const { return int(contacts.size()); }
    /// Point `index` (0-based); the caller keeps the index in range.
    const ContactPoint& GetContact(int index) const { return contacts[std::size_t(index)]; }
};

}  // namespace engine
