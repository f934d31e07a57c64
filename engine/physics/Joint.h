#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsWorld;

/// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to the world
/// when none). The constraint is made at the first physics step where both bodies are in the world,
/// from their poses at that moment, and dropped when either leaves.
class Joint : public Component {
  public:
    Joint();
    ~Joint() override;

    /// The other body; empty (the default) ties this body to a fixed point in the world.
    const Ref<Rigidbody>& connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody* body);
    /// Joint position in this object's local space, metres; default zero.
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& local);
    /// Joint axis in this object's local space (a hinge turns about it, a cone twists about it);
    /// default (1, 0, 0).
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& local);
    /// Whether the two bodies still collide with each other; default false.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    void OnEnable() override;
    void OnDisable() override;

    // ---- Used by the physics world ----
    /// Makes the constraint when both bodies are ready; `step` is the coming step's length.
    void Build(float step);
    /// Drops the constraint (it is made again when possible).
    void Release();
    /// True when the joint ties `body`.
    bool Uses(const Rigidbody& body) const;
    /// True while the constraint exists.
    bool built() const { return constraint_ != nullptr; }

  protected:
    /// Makes the Bullet constraint between `a` and `b` (Bullet's fixed body for the world), with
    /// the joint at `worldAnchor` turning about unit `worldAxis`.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const Vector3& worldAnchor,
                                                              const Vector3& worldAxis) = 0;
    /// Pushes changed settings into the existing constraint; `step` in seconds.
    virtual void ApplySettings(float /*step*/) {}
    /// The constraint, or null before it is made.
    btTypedConstraint* constraint() const { return constraint_.get(); }
    /// A joint frame at `worldAnchor` whose x axis is `worldAxis`, in `body`'s centre-of-mass frame.
    static btTransform FrameIn(const btRigidBody& body, const Vector3& worldAnchor, const Vector3& worldAxis);
    /// Drops and remakes the constraint at the next step, after an anchor or axis change.
    void Remake() { Release(); }

  private:
    std::unique_ptr<btTypedConstraint> constraint_;
    Ref<Rigidbody> connectedBody_;
    PhysicsWorld* physics_ = nullptr;
    Vector3 anchor_{0.f};
    Vector3 axis_{1.f, 0.f, 0.f};
    bool enableCollision_ = false;
};

}  // namespace engine
