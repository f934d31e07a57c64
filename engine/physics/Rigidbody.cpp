/*
 * Couples an object's Transform to a Bullet body whose origin is the centre of mass. Settings live
 * in fields, so they can be set while there is no body, and the Apply methods push them into
 * Bullet. RebuildShapes turns the collider list into the body's shape, mass and pose. PrepareStep
 * has to run before a Bullet step, to carry Transform moves and move targets into the body, and
 * WriteBack after it, to copy the result out. The written pose they share tells a Transform moved
 * by game code from one moved by the simulation.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

/// The twelve numbers of a Bullet pose (basis rows, then origin), to tell whether it changed.
std::array<float, 12> PoseValues(const btTransform& pose) {
    std::array<float, 12> v{};
    const btMatrix3x3& b = pose.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) v[std::size_t(r * 3 + c)] = float(b[r][c]);
    for (int i = 0; i < 3; ++i) v[std::size_t(9 + i)] = float(pose.getOrigin()[i]);
    return v;
}
constexpr float kMinMass = 1e-7f;

// Per-second damping coefficient that Bullet applies as v *= (1 - d)^step, chosen so one step
// multiplies the velocity by 1 / (1 + drag * step).
float BulletDamping(float drag, float step) {
    // With drag 1 and a step of 0.02, perStep is 1 / 1.02 = 0.9804, and its 50th power is about
    // 0.37, so the coefficient is about 0.63. Bullet's 0.37^0.02 then gives 0.9804 again.
    if (drag <= 0.f || step <= 0.f) return 0.f;
    float perStep = 1.f / (1.f + drag * step);
    return std::clamp(1.f - std::pow(perStep, 1.f / step), 0.f, 1.f);
}
bool IsIdentity(const btTransform& t) {
    // A quaternion and its negative are the same rotation, so w may be near 1 or near -1. The
    // offset may be up to about 1e-6 long.
    return t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().getW()) > 1.f - 1e-7f;
}

// Impulse and VelocityChange change the velocity at once; Force and Acceleration over the step.
bool ActsAtOnce(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

// Acceleration and VelocityChange give the same change to any mass.
bool IgnoresMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float kilograms) {
    // Bullet takes mass 0 to mean an immovable body, so the mass is kept above zero. The rebuild
    // is needed because the automatic inertia scales with it.
    mass_ = std::max(kilograms, kMinMass);
    if (body_) RebuildShapes();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    // No real step is negative, so this makes the next ApplyDamping recompute the coefficients.
    dampingStep_ = -1.f;
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    dampingStep_ = -1.f;
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    ApplyGravity();
}

void Rigidbody::SetKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    if (body_) world_->ReaddBody(*this);
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    // While this flag is set, ComputeAutomaticMassProperties leaves centerOfMass_ alone. The
    // shapes are placed relative to the centre, so moving it means a rebuild and not just new mass
    // values.
    customCenter_ = true;
    if (body_) RebuildShapes();
}

void Rigidbody::ResetCenterOfMass() {
    customCenter_ = false;
    if (body_) RebuildShapes();
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
    inertia_ = diagonal;
    customInertia_ = true;
    ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    // Unlike setting a tensor, going back to the automatic one needs the colliders' volumes and
    // poses again, which RebuildShapes evaluates.
    if (body_) RebuildShapes();
}

// ---------------------------------------------------------------- state

Vector3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : Vector3(0.f);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : Vector3(0.f);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& point) const {
    if (!body_) return Vector3(0.f);
    // Bullet wants the point as a world-axes offset from the centre of mass, not as a world
    // position.
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(point) - body_->getCenterOfMassPosition()));
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return ToGlm(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

// Converts an object pose to Bullet's pose, whose origin is the centre of mass. With the object at
// (5, 0, 0), unrotated, and a centre of (0, 1, 0), the body sits at (5, 1, 0); position() applies
// the opposite offset to get (5, 0, 0) back. The offset has no rotation, so both poses share
// theirs.
btTransform Rigidbody::BodyPose(const Vector3& position, const Quaternion& rotation) const {
    return ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass_));
}

Vector3 Rigidbody::position() const {
    if (!body_) return transform().position();
    btTransform t =
        body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-centerOfMass_));
    return ToGlm(t.getOrigin());
}

Quaternion Rigidbody::rotation() const {
    return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
    Teleport(p, PendingRotation());
}

void Rigidbody::SetRotation(const Quaternion& q) {
    Teleport(PendingPosition(), glm::normalize(q));
}

// A Transform moved by hand since the last write-back holds the pose the next step teleports to;
// a setter of the other half keeps that move instead of undoing it with the body's old pose.
Vector3 Rigidbody::PendingPosition() const {
    const Vector3 p = transform().position();
    return body_ && p == writtenPosition_ ? position() : p;
}

Quaternion Rigidbody::PendingRotation() const {
    const Quaternion q = transform().rotation();
    return body_ && q == writtenRotation_ ? rotation() : q;
}

void Rigidbody::MovePosition(const Vector3& p) {
    // The first Move call of a step fills the other half of the target with the current pose; a
    // later one leaves it, so MovePosition and MoveRotation combine in either order.
    if (!hasMoveTarget_) moveRotation_ = rotation();
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!hasMoveTarget_) movePosition_ = position();
    moveRotation_ = glm::normalize(q);
    hasMoveTarget_ = true;
}

void Rigidbody::Teleport(const Vector3& p, const Quaternion& q) {
    if (body_) {
        btTransform pose = BodyPose(p, q);
        body_->setWorldTransform(pose);
        // Setting the interpolation pose too keeps Bullet from reading the jump of a kinematic
        // body as velocity. The velocities of a dynamic body are left as they were.
        body_->setInterpolationWorldTransform(pose);
        body_->activate(true);
        world_->BodyMoved(*this);
    }
    transform().SetPositionAndRotation(p, q);
    // The pose is read back instead of keeping p and q, because later checks compare it exactly
    // with what the Transform returns.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // At the centre of mass the arm is zero, so nothing turns.
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    body_->activate(true);
    // Bullet divides by the mass, so multiplying by it first cancels out. With mass 2 and a force
    // of 10, VelocityChange applies an impulse of 20 and adds 10 to the speed, while Impulse adds
    // 5.
    btVector3 f = ToBt(force) * (IgnoresMass(mode) ? mass_ : 1.f);
    btVector3 arm = ToBt(point) - body_->getCenterOfMassPosition();
    if (ActsAtOnce(mode)) {
        body_->applyImpulse(f, arm);
    } else {
        body_->applyForce(f, arm);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    body_->activate(true);
    btVector3 t = ToBt(torque);
    // The modes that ignore mass scale by the world inertia, so the angular change is `torque`.
    if (IgnoresMass(mode)) t = body_->getInvInertiaTensorWorld().inverse() * t;
    if (ActsAtOnce(mode)) {
        body_->applyTorqueImpulse(t);
    } else {
        body_->applyTorque(t);
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // The velocities are cleared first so that a later wake-up does not resume the old motion.
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

// ---------------------------------------------------------------- life in the world

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Of(world());
    // A body has a few colliders: a plain list beats a bounds tree, to build and to collide.
    compound_ = std::make_unique<btCompoundShape>(false, 4);
    empty_ = std::make_unique<btEmptyShape>();
    // The mass and inertia given here are only starting values; ApplyMassProperties sets the real
    // ones. The null motion state means poses are exchanged by PrepareStep and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // The index marks the user pointer as a Rigidbody; query::Resolve reads it to tell a body's
    // hit from a standalone collider's.
    body_->setUserIndex(PhysicsWorld::kBodyObject);
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!body_) return;
    // world_ is cleared before the colliders are handed back, so a local copy is kept. The body
    // leaves the world before it is destroyed, and goes before the shapes it points to.
    PhysicsWorld* world = world_;
    std::vector<Collider*> members = world->RemoveBody(*this);
    body_.reset();
    children_.clear();
    compound_.reset();
    empty_.reset();
    world_ = nullptr;
    // Colliders that stay live become static again, or join a body further up.
    for (Collider* c : members)
        if (c->enabled() && c->gameObject().activeInHierarchy()) world->AddCollider(*c);
}

Collider* Rigidbody::ColliderAtChild(int index) const {
    // A body using its lone collider's shape directly has no compound, so the index Bullet reports
    // is not a child number and is ignored. Otherwise children_ runs parallel to the compound's
    // children, with null for the empty placeholder.
    if (direct_) return children_.empty() ? nullptr : children_.front();
    return index >= 0 && std::size_t(index) < children_.size() ? children_[std::size_t(index)] : nullptr;
}

Collider* Rigidbody::SoleCollider() const {
    if (direct_) return children_.empty() ? nullptr : children_.front();
    // A compound of one convex part gives every point that part's index.
    if (children_.size() != 1 || !compound_ || !compound_->getChildShape(0)->isConvex()) return nullptr;
    return children_.front();
}

void Rigidbody::AddCollider(Collider& collider) {
    // A collider listed twice would count its volume twice in the mass and centre, so a repeated
    // add only rebuilds.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
    RebuildShapes();
}

void Rigidbody::RemoveCollider(Collider& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    if (body_) RebuildShapes();
}

// Lets go of the colliders' shapes while keeping colliders_, so a later RebuildShapes can bring
// them back. A body that used a collider's shape directly is switched to the compound holding just
// the empty shape.
void Rigidbody::ClearShapes() {
    if (!compound_) return;
    // Bullet fills a removed slot with the last child, so going from the end keeps the remaining
    // indexes valid.
    for (int i = compound_->getNumChildShapes() - 1; i >= 0; --i) compound_->removeChildShapeByIndex(i);
    compound_->addChildShape(btTransform::getIdentity(), empty_.get());
    children_.assign(1, nullptr);
    UseShape(compound_.get(), false);
}

void Rigidbody::UseShape(btCollisionShape* shape, bool direct) {
    // Set even when the shape stays the same, since ColliderAtChild and SoleCollider depend on it.
    // The early return below spares the body's pairs when nothing was swapped.
    direct_ = direct;
    if (body_->getCollisionShape() == shape) return;
    body_->setCollisionShape(shape);
    // Bullet keeps per-pair algorithms made for the old kind of shape.
    if (world_) world_->BodyShapeSwapped(*this);
}

int Rigidbody::LayerBits() const {
    int bits = 0;
    // Colliders on layers 3 and 5 give 8 | 32 = 40, so a query for either layer reaches the body;
    // Filter::Accepts then checks the collider that was hit.
    for (const Collider* c : colliders_) bits |= int(1u << c->cachedLayer);
    return bits != 0 ? bits : int(1u << gameObject().layer());
}

void Rigidbody::RebuildShapes() {
    if (!body_) return;
    for (int i = compound_->getNumChildShapes() - 1; i >= 0; --i) compound_->removeChildShapeByIndex(i);
    children_.clear();
    Vector3 p = transform().position();
    Quaternion q = transform().rotation();
    // This has to come before BodyPose, which uses the centre of mass computed here.
    ComputeAutomaticMassProperties();
    btTransform toBody = BodyPose(p, q).inverse();
    int group = 0;
    bool apart = !colliders_.empty();
    for (Collider* c : colliders_) {
        compound_->addChildShape(toBody * c->ShapeWorldPose(), &c->shape());
        children_.push_back(c);
        // The first nonzero pair group stands for the whole body, while one collider that does not
        // keep apart from sensors clears the flag for all.
        if (group == 0) group = c->pairGroup();
        apart = apart && c->keepsApartFromSensors();
    }
    PhysicsWorld::ApplyPairRules(*body_, apart, group);
    if (children_.empty()) {
        compound_->addChildShape(btTransform::getIdentity(), empty_.get());
        children_.push_back(nullptr);
    }
    // A single collider whose frame matches the body's can do without the compound. With an
    // automatic centre its offset is always zero, as the centre lies at its origin, so only a
    // relative rotation or a custom centre rules this out.
    bool lone = colliders_.size() == 1 && IsIdentity(compound_->getChildTransform(0));
    UseShape(lone ? &colliders_.front()->shape() : compound_.get(), lone);
    ApplyMassProperties();
    // The Transform holds the body's pose: every step writes it back and teleports set both.
    btTransform pose = BodyPose(p, q);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    body_->activate(true);
    world_->BodyRebuilt(*this);
}

void Rigidbody::ComputeAutomaticMassProperties() {
    Vector3 p = transform().position();
    Quaternion inv = glm::inverse(transform().rotation());
    float total = 0.f;
    for (Collider* c : colliders_) total += c->Volume();
    if (!customCenter_) {
        Vector3 sum(0.f);
        for (Collider* c : colliders_) {
            // Volumes 1 and 3 at x = 0 and x = 4 weigh 0.25 and 0.75, putting the centre at x = 3.
            // When no collider has volume, they all count equally.
            float w = total > 0.f ? c->Volume() / total : 1.f / float(colliders_.size());
            sum += w * (inv * (ToGlm(c->ShapeWorldPose().getOrigin()) - p));
        }
        centerOfMass_ = sum;
    }
    if (customInertia_) return;
    // Inertia is taken about the centre of mass, so this pose must use the centre set just above
    // or the custom one.
    btTransform toBody = BodyPose(p, transform().rotation()).inverse();
    Vector3 diag(0.f);
    for (Collider* c : colliders_) {
        float share = total > 0.f ? mass_ * c->Volume() / total : 0.f;
        if (share <= 0.f) continue;
        btVector3 local;
        c->shape().calculateLocalInertia(share, local);
        btTransform child = toBody * c->ShapeWorldPose();
        btMatrix3x3 r = child.getBasis();
        // Bullet gives the inertia along the shape's own axes; R * D * R^T turns it into the
        // body's.
        btMatrix3x3 rotated =
            r * btMatrix3x3(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z()) * r.transpose();
        btVector3 d = child.getOrigin();
        // Parallel axis theorem, diagonal terms only.
        for (int k = 0; k < 3; ++k) diag[k] += float(rotated[k][k] + share * (d.length2() - d[k] * d[k]));
    }
    // Without usable volume the body gets the inertia of a solid cube with unit sides, mass / 6 on
    // each axis.
    inertia_ = glm::all(glm::greaterThan(diag, Vector3(0.f))) ? diag : Vector3(mass_ / 6.f);
}

void Rigidbody::ApplyMassProperties() {
    if (!body_) return;
    // Read before setMassProps, so the kinematic branch can write the flags back without the
    // static mark that call adds.
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setMassProps(0.f, btVector3(0, 0, 0));
        // setMassProps marks massless bodies static, which would keep them from static triggers.
        body_->setCollisionFlags((flags | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                 ~btCollisionObject::CF_STATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass_, ToBt(inertia_));
        // setActivationState does not leave DISABLE_DEACTIVATION, so a body that was kinematic
        // must be forced back or it could never fall asleep.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    body_->updateInertiaTensor();
    // Bullet combines the linear factor and the gravity with the mass, so both are applied again
    // after setMassProps.
    ApplyFactors();
    ApplyGravity();
}

void Rigidbody::ApplyFactors() {
    if (!body_) return;
    int c = constraints_;
    // A factor of 0 stops motion along that world axis: kFreezePositionY alone gives (1, 0, 1).
    body_->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body_->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
}

void Rigidbody::ApplyGravity() {
    if (!body_) return;
    // Our own switch decides, so the world's gravity must not be copied in on add.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The body holds its own copy of this acceleration until ApplyGravity runs again.
    body_->setGravity(useGravity_ && !isKinematic_ ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::ApplyDamping(float step) {
    // The coefficients depend on the step length, so they are recomputed only when it changes or a
    // drag setter has reset dampingStep_.
    if (step == dampingStep_) return;
    dampingStep_ = step;
    body_->setDamping(BulletDamping(drag_, step), BulletDamping(angularDrag_, step));
}

void Rigidbody::PrepareStep(float step) {
    if (!body_) return;
    Vector3 p = transform().position();
    Quaternion q = transform().rotation();
    if (isKinematic_) {
        // Only the world transform moves, so Bullet derives the velocity from the last pose.
        body_->setWorldTransform(hasMoveTarget_ ? BodyPose(movePosition_, moveRotation_) : BodyPose(p, q));
    } else {
        // A pose we did not write ourselves means game code moved the Transform: teleport.
        if (p != writtenPosition_ || q != writtenRotation_) Teleport(p, q);
        // Applied after a hand-made move, so a target wins over it. A dynamic body jumps there,
        // while a kinematic one keeps its target until WriteBack copies it to the Transform.
        if (hasMoveTarget_) {
            Teleport(movePosition_, moveRotation_);
            hasMoveTarget_ = false;
        }
    }
    ApplyDamping(step);
    // Taken after any teleport and before Bullet steps, so it does not yet include this step's
    // gravity or contacts.
    preStepVelocity = ToGlm(body_->getLinearVelocity());
}

void Rigidbody::WriteBack() {
    if (!body_) return;
    if (isKinematic_) {
        if (hasMoveTarget_) transform().SetPositionAndRotation(movePosition_, moveRotation_);
        hasMoveTarget_ = false;
    } else {
        // A sleeping body has not moved, and its last written pose stays in force, so a Transform
        // moved by hand is still noticed by the next PrepareStep.
        if (!body_->isActive()) return;
        const std::array<float, 12> now = PoseValues(body_->getWorldTransform());
        // An awake body whose pose is exactly the one last copied out leaves the Transform
        // untouched.
        if (hasWrittenBody_ && now == writtenBody_) return;
        writtenBody_ = now;
        hasWrittenBody_ = true;
        transform().SetPositionAndRotation(position(), rotation());
    }
    // Recorded after the write, so the next PrepareStep does not take the simulation's own result
    // for a move by game code and teleport to it.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

}  // namespace engine
