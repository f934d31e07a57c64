/*
 * Keeps a collider's registration with the physics world in step with its settings, its place in
 * the hierarchy and its shape. While world_ is null the collider is out of the world and the
 * setters have nobody to notify. A change of trigger state or body goes through removal and a
 * fresh add, a change of pair rules only notifies the world, and a shape change drops the cached
 * Bullet shape, which shape() builds again when next asked.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::ToBt;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A trigger leaves or joins its body's compound, so it re-registers.
    if (PhysicsWorld* w = world_) {
        // Works on the local copy, because leaving the world clears world_.
        w->RemoveCollider(*this);
        w->AddCollider(*this);
    }
}

void Collider::SetKeepApartFromSensors(bool apart) {
    if (apart == apartFromSensors_) return;
    apartFromSensors_ = apart;
    if (world_) world_->ColliderPairRulesChanged(*this);
}

void Collider::SetPairGroup(int group) {
    if (group == pairGroup_) return;
    pairGroup_ = group;
    if (world_) world_->ColliderPairRulesChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::OnEnable() {
    PhysicsWorld::Of(world()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnAncestryChanged() {
    PhysicsWorld* physics = world_;
    // A move that ends under the same body keeps the registration and the pair key.
    if (!physics || physics->FindBodyFor(*this) == body_) return;
    physics->RemoveCollider(*this);
    physics->AddCollider(*this);
}

void Collider::WatchTransform(bool on) {
    if (on) {
        transform().AddWatcher(*this);
    } else {
        transform().RemoveWatcher(*this);
    }
}

void Collider::OnTransformMoved(Transform&) {
    if (world_ && standalone) world_->ColliderMoved(*this);
}

btCollisionShape& Collider::shape() {
    if (!shape_) shape_ = BuildShape(transform().lossyScale());
    return *shape_;
}

btTransform Collider::ShapeWorldPose() const {
    const Transform& t = transform();
    Quaternion rotation = t.rotation();
    // Scale comes before rotation: centre (0, 1, 0) at scale 2, turned 90 degrees about z, gives
    // the offset (-2, 0, 0).
    Vector3 offset = rotation * (center_ * t.lossyScale());
    return ToBt(t.position() + offset, rotation);
}

void Collider::ShapeChanged() {
    if (world_) {
        // The world hears of the change while the old shape still exists, and again once it is
        // gone, when shape() would build the new size.
        world_->ColliderShapeChanging(*this);
        shape_.reset();
        world_->ColliderShapeChanged(*this);
    } else {
        shape_.reset();
    }
}

float Collider::MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Collider* Collider::FromBullet(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    // The user index tells which type the untyped user pointer holds; casting to the wrong one
    // would be undefined behaviour.
    if (object->getUserIndex() == PhysicsWorld::kBodyObject)
        return static_cast<Rigidbody*>(object->getUserPointer())->ColliderAtChild(childIndex);
    return static_cast<Collider*>(object->getUserPointer());
}

Collider* Collider::SoleFromBullet(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == PhysicsWorld::kBodyObject)
        return static_cast<Rigidbody*>(object->getUserPointer())->SoleCollider();
    return static_cast<Collider*>(object->getUserPointer());
}

}  // namespace engine
