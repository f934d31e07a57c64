#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           ///< newtons (newton-metres), applied over the next step: dv = F * step / mass
    Acceleration,    ///< metres per second squared over the next step, mass ignored: dv = a * step
    Impulse,         ///< newton-seconds, at once: dv = J / mass
    VelocityChange,  ///< metres per second, at once, mass ignored: dv = v
};

/// Axes a body may not move along or turn about, in world space.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

/// A simulated body on its object. Every enabled collider on the object and its children (down to
/// the next Rigidbody) forms its shape. The body writes its pose to the Transform after each step;
/// moving the Transform by hand teleports it. All settings may be made before the object is active.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms; default 1 (values below 1e-7 are raised to it).
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    /// Linear drag per second: each step multiplies the velocity by 1 / (1 + drag x step);
    /// default 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag, the same rule for the angular velocity; default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Whether world gravity pulls the body; default true.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    /// A kinematic body is moved only by its Transform or MovePosition/MoveRotation, pushes
    /// dynamic bodies and is never pushed; default false.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    /// Frozen axes, a combination of RigidbodyConstraints; default none.
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    /// Linear velocity, metres per second (zero while not in the world).
    Vector3 velocity() const;
    /// Sets the velocity and wakes the body; ignored for kinematic bodies.
    void SetVelocity(const Vector3& metresPerSecond);
    /// Angular velocity, radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    /// Velocity of the body at world point `point`, metres per second.
    Vector3 GetPointVelocity(const Vector3& point) const;

    /// Centre of mass in the object's local space, metres; by default the volume-weighted centre
    /// of the colliders (zero without colliders).
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);
    /// Goes back to the computed centre of mass.
    void ResetCenterOfMass();
    /// Centre of mass in world space.
    Vector3 worldCenterOfMass() const;
    /// Diagonal inertia tensor about the centre of mass, kg m^2; by default computed from the
    /// colliders and the mass.
    Vector3 inertiaTensor() const { return inertia_; }
    void SetInertiaTensor(const Vector3& diagonal);
    /// Goes back to the computed inertia.
    void ResetInertiaTensor();

    /// Pose of the object's origin, as the body sees it.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports the body (and its Transform) at once.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// Moves to `position` during the next step; a kinematic body gets the velocity that gets it
    /// there, so it pushes what it meets.
    void MovePosition(const Vector3& position);
    /// Turns to `rotation` during the next step, as MovePosition.
    void MoveRotation(const Quaternion& rotation);

    /// Adds a force in world space (see ForceMode); wakes the body. Ignored while kinematic or not
    /// in the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// AddForce with `force` in the object's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A force at world point `point`, which also turns the body about its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes (newton-metres for Force; radians per second for
    /// VelocityChange).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// AddTorque about the object's local axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- Used by the physics world, colliders and joints ----
    /// The Bullet body while in the world, else null.
    btRigidBody* body() const { return body_.get(); }
    /// The collider of compound child `index`, or null.
    Collider* ColliderAtChild(int index) const;
    /// The collider every point on the body belongs to, or null when the shape holds several.
    Collider* SoleCollider() const;
    /// Joins `collider` to the compound.
    void AddCollider(Collider& collider);
    /// Takes `collider` out of the compound.
    void RemoveCollider(Collider& collider);
    /// Colliders in the compound.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    /// Colliders that follow the body as their own objects (triggers, planes); kept by the
    /// physics world.
    std::vector<Collider*> followers;
    /// Empties the compound before a collider's shape is dropped.
    void ClearShapes();
    /// Rebuilds the compound, centre of mass and inertia from the colliders.
    void RebuildShapes();
    /// Union of the colliders' layer bits (the object's layer without colliders).
    int LayerBits() const;
    /// Before a step: picks up a moved Transform, kinematic targets, drag for `step`.
    void PrepareStep(float step);
    /// After a step: writes the pose to the Transform.
    void WriteBack();
    /// Velocity recorded just before the last step, metres per second.
    Vector3 preStepVelocity{0.f};
    /// The body's world transform from an object pose (adds the centre of mass offset).
    btTransform BodyPose(const Vector3& position, const Quaternion& rotation) const;

  private:
    void ApplyMassProperties();
    void ApplyDamping(float step);
    void ApplyFactors();
    void ApplyGravity();
    void Teleport(const Vector3& position, const Quaternion& rotation);
    /// The pose half the next step would teleport to: the Transform's when moved by hand.
    Vector3 PendingPosition() const;
    Quaternion PendingRotation() const;
    void ComputeAutomaticMassProperties();
    /// Makes `shape` the body's collision shape (the compound, or a lone collider's own shape).
    void UseShape(btCollisionShape* shape, bool direct);

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> colliders_;  // registered colliders
    std::vector<Collider*> children_;   // compound child index -> collider (null for the filler)
    // A lone collider centred on the body is the body's shape itself, with no compound around it.
    bool direct_ = false;
    PhysicsWorld* world_ = nullptr;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float dampingStep_ = -1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kFreezeNone;
    Vector3 centerOfMass_{0.f};
    Vector3 inertia_{1.f};
    bool customCenter_ = false;
    bool customInertia_ = false;
    Vector3 writtenPosition_{0.f};
    Quaternion writtenRotation_ = Identity();
    /// Bullet's pose of the body when its pose was last written back; a step that left it there
    /// writes nothing.
    std::array<float, 12> writtenBody_{};
    bool hasWrittenBody_ = false;
    bool hasMoveTarget_ = false;
    Vector3 movePosition_{0.f};
    Quaternion moveRotation_ = Identity();
};

}  // namespace engine
