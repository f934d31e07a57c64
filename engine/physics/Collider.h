#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class btCollisionShape;
class btCollisionObject;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// A collision shape on a game object. Without a Rigidbody on the object or a parent it is
/// static; otherwise it is part of the nearest such body (a compound of all its colliders), except
/// triggers and planes, which follow the body as their own objects. It is in the physics world
/// while the component is enabled and its object active; leaving the world sends no exit callbacks.
///
/// The shape reads the transform's scale when it is built; call Refresh() after a scale change.
/// Moving a static collider's transform (or a parent's) is picked up by the next physics step or
/// query, whichever comes first.
class Collider : public Component, private TransformWatcher {
  public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps through OnTriggerEnter/Stay/Exit and never pushes; default false.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// A trigger kept apart from sensors pairs with bodies and walls but never with another
    /// trigger; a solid kept apart (all the colliders of a body) pairs with everything but the
    /// triggers kept apart; default false, so triggers meet one another and every solid.
    bool keepsApartFromSensors() const { return apartFromSensors_; }
    void SetKeepApartFromSensors(bool apart);
    /// Colliders with the same non-zero pair group never pair with one another (e.g. the parts of
    /// one character); default 0, no group. A body takes the group of its colliders.
    int pairGroup() const { return pairGroup_; }
    void SetPairGroup(int group);
    /// Surface of the collider; default PhysicsMaterial{}.
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material) { material_ = material; }
    /// Centre of the shape in the object's local space, metres; default zero.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    /// True while the collider takes part in the simulation and in queries.
    bool inWorld() const { return world_ != nullptr; }

    /// The point on or in the shape nearest to `position` (world space); `position` itself when
    /// it lies inside.
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;
    /// Rebuilds the shape, e.g. after the transform's scale changed.
    void Refresh() { ShapeChanged(); }

    void OnEnable() override;
    void OnDisable() override;
    /// Moved under another rigid body (or out of one): joins the body it now belongs to.
    void OnAncestryChanged() override;

    // ---- Used by the physics world and rigid bodies ----
    /// The Bullet shape, built on first use with the current scale.
    btCollisionShape& shape();
    /// Volume of the shape in cubic metres, used to spread a body's mass.
    virtual float Volume() const = 0;
    /// False for shapes that cannot be part of a moving body (planes).
    virtual bool CanJoinBody() const { return true; }
    /// Pose of the shape's origin in world space (object pose, then the scaled centre offset).
    btTransform ShapeWorldPose() const;
    /// The layer the collider was registered with (its object's layer at the last sync).
    int cachedLayer = 0;
    /// This collider's own collision object when it is not part of a body's compound.
    std::unique_ptr<btCollisionObject> standalone;
    /// Pose the standalone object was last placed at, to skip moves that moved nothing.
    Vector3 syncedPosition{0.f};
    Quaternion syncedRotation = Identity();
    /// Set by the physics world as the collider joins it, cleared as it leaves; unique in the world.
    std::uint64_t pairKey = 0;
    /// True while the collider waits in the physics world's list of moved colliders.
    bool moveQueued = false;
    /// Place in the physics world's list of standalone colliders, for removal in constant time.
    std::size_t standaloneIndex = 0;
    /// Starts or stops hearing the transform's moves (while the collider is standalone).
    void WatchTransform(bool on);
    /// Set by the physics world when the collider joins or leaves it.
    void Attach(PhysicsWorld* world, Rigidbody* body) {
        world_ = world;
        body_ = body;
    }
    /// The key its contact pairs are ordered by, given by the physics world as the collider joins
    /// it: colliders joined in the same order get the same keys in every world, whatever was made
    /// and deleted before in the process (handle indices depend on that). 0 while outside a world.
    std::uint64_t PairKey() const { return pairKey; }
    /// Our collider behind a Bullet object; `childIndex` picks the part of a body's compound.
    static Collider* FromBullet(const btCollisionObject* object, int childIndex);
    /// The collider behind every part of a Bullet object, or null when its parts are several
    /// colliders (then FromBullet names each).
    static Collider* SoleFromBullet(const btCollisionObject* object);

  protected:
    /// Makes the shape at `scale` (the transform's lossy scale), centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    /// Drops the built shape and tells the world, after a size, axis or centre change.
    void ShapeChanged();
    /// Largest absolute component of the lossy scale.
    static float MaxAbs(const Vector3& v);

  private:
    void OnTransformMoved(Transform& transform) override;

    std::unique_ptr<btCollisionShape> shape_;
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    PhysicsMaterial material_;
    Vector3 center_{0.f};
    bool isTrigger_ = false;
    bool apartFromSensors_ = false;
    int pairGroup_ = 0;
};

}  // namespace engine
