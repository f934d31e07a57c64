/*
 * Keeps a Bullet constraint matched to a joint component. The setters store a value and drop the
 * constraint, and a later Build makes it again from the poses at that moment. Build serves as both
 * maker and updater: with a constraint in place it just pushes settings.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::ToBt;

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Remake();
}

void Joint::SetAnchor(const Vector3& local) {
    anchor_ = local;
    Remake();
}

void Joint::SetAxis(const Vector3& local) {
    axis_ = local;
    Remake();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Remake();
}

void Joint::OnEnable() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->AddJoint(*this);
}

void Joint::OnDisable() {
    // The pointer is cleared last, because Release does nothing once it is null and the constraint
    // would stay in the Bullet world.
    if (physics_) physics_->RemoveJoint(*this);
    physics_ = nullptr;
}

void Joint::Build(float step) {
    if (constraint_) {
        ApplySettings(step);
        return;
    }
    if (!physics_) return;
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own || !own->body()) return;
    btRigidBody* other = &btTypedConstraint::getFixedBody();
    if (connectedBody_) {
        // A connected body not ready yet postpones the joint; going on would tie this body to the
        // fixed one.
        if (!connectedBody_->body()) return;
        other = connectedBody_->body();
    }
    const Transform& t = transform();
    Vector3 worldAnchor = t.TransformPoint(anchor_);
    Vector3 worldAxis = glm::normalize(t.TransformDirection(axis_));
    constraint_ = MakeConstraint(*own->body(), *other, worldAnchor, worldAxis);
    ApplySettings(step);
    // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
    physics_->dynamicsWorld().addConstraint(constraint_.get(), !enableCollision_);
}

void Joint::Release() {
    if (!constraint_ || !physics_) return;
    // Bullet keeps a raw pointer, so the constraint must leave the world before it is destroyed.
    physics_->dynamicsWorld().removeConstraint(constraint_.get());
    constraint_.reset();
}

bool Joint::Uses(const Rigidbody& body) const {
    if (!constraint_) return false;
    return &constraint_->getRigidBodyA() == body.body() || &constraint_->getRigidBodyB() == body.body();
}

btTransform Joint::FrameIn(const btRigidBody& body, const Vector3& worldAnchor, const Vector3& worldAxis) {
    btVector3 x(1, 0, 0);
    btVector3 a = ToBt(worldAxis);
    // Turning x onto the axis; the half-turn case needs an explicit perpendicular.
    btQuaternion turn =
        x.dot(a) < -0.9999f ? btQuaternion(btVector3(0, 1, 0), SIMD_PI) : shortestArcQuat(x, a);
    btTransform world(turn, ToBt(worldAnchor));
    // An unrotated body at (2, 0, 0) with the anchor at (5, 0, 0) gets a frame origin of (3, 0,
    // 0).
    return body.getCenterOfMassTransform().inverse() * world;
}

}  // namespace engine
