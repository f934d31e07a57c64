#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SortedPairCache.h"
#include "engine/physics/StepDynamicsWorld.h"
#include "engine/physics/StepPairBroadphase.h"
#include "engine/physics/TriggerSphereCapsule.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// The rigid body a Bullet object moves with, or null for a static one.
const btCollisionObject* OwnerBody(const btCollisionObject* o) {
    if (o->getUserIndex() == PhysicsWorld::kBodyObject) return o;
    const Collider* c = static_cast<const Collider*>(o->getUserPointer());
    const Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
    return rb ? rb->body() : nullptr;
}

bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Value of a collision object's second user slot when it keeps apart from sensors.
constexpr int kApartFromSensors = 1;

// Broadphase pairs: the layer matrix decides, two static objects never pair, two non-dynamic ones
// pair only for a trigger, a body never pairs with the colliders that follow it, colliders of one
// pair group never pair, a trigger kept apart from sensors never pairs with another trigger, and a
// solid kept apart never pairs with a trigger kept apart.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((Layers::CollisionMaskOfSet(p0->m_collisionFilterGroup) & p1->m_collisionFilterGroup) == 0)
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticObject() && b->isStaticObject()) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && !IsTriggerObject(a) &&
            !IsTriggerObject(b))
            return false;
        const btCollisionObject* ownerA = OwnerBody(a);
        if (ownerA != nullptr && ownerA == OwnerBody(b)) return false;
        const int group = a->getUserIndex3();
        if (group > 0 && group == b->getUserIndex3()) return false;
        const bool apartA = a->getUserIndex2() == kApartFromSensors;
        const bool apartB = b->getUserIndex2() == kApartFromSensors;
        const bool triggerA = IsTriggerObject(a), triggerB = IsTriggerObject(b);
        if (triggerA && triggerB) return !(apartA || apartB);
        // A solid kept apart is not there for the sensors kept apart, yet still for every other.
        if (triggerA != triggerB) return !(apartA && apartB);
        return true;
    }
};

// Material combination per contact point, since Bullet's own rule (a product) is not ours.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // A trigger pushes nothing, so its points need no material.
    if (IsTriggerObject(w0->getCollisionObject()) || IsTriggerObject(w1->getCollisionObject())) return false;
    const Collider* a = Collider::FromBullet(w0->getCollisionObject(), index0);
    const Collider* b = Collider::FromBullet(w1->getCollisionObject(), index1);
    if (!a || !b) return false;
    const PhysicsMaterial& ma = a->material();
    const PhysicsMaterial& mb = b->material();
    cp.m_combinedFriction =
        PhysicsMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
    cp.m_combinedRestitution =
        PhysicsMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

constexpr int kObjectFlags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    SortedPairCache pairs;  // outlives the broadphase that uses it
    StepPairBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    StepDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    TriggerSphereCapsule::CreateFunc sphereCapsule{
        config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), true};
    TriggerSphereCapsule::CreateFunc capsuleSphere{
        config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), false};

    Bullet() {
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                               &sphereCapsule);
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &capsuleSphere);
    }
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // A moved collider only refits its bounds; the pairs are found once, in the step (see
    // StepPairBroadphase). Sorting the pairs before dispatch keeps the step's outcome independent
    // of the order they were found in.
    bt_->world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    bt_->world.setGravity(ToBt(gravity_));
    gContactAddedCallback = &CombineMaterials;
    matrixVersion_ = Layers::MatrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
    // Objects normally leave first; anything left is unlinked so Bullet frees no memory of ours.
    for (Joint* j : joints_) j->Release();
    for (Collider* c : standalone_) bt_->world.removeCollisionObject(c->standalone.get());
    for (Rigidbody* b : bodies_) bt_->world.removeRigidBody(b->body());
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* found = world.FindSystem<PhysicsWorld>()) return *found;
    return world.AdoptSystem(std::make_unique<PhysicsWorld>(), {FramePhase::PhysicsSimulation});
}

PhysicsWorld& PhysicsWorld::Current() {
    return Of(World::Current());
}

PhysicsWorld::PairSearchCounts PhysicsWorld::pairSearchCounts() const {
    return {bt_->broadphase.searchedLeaves(), bt_->broadphase.wholeTreeSearches(), bt_->pairs.sortCount()};
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() const {
    return bt_->world;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    bt_->world.setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) b->SetUseGravity(b->useGravity());
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::RunPhase(FramePhase) {
    Simulate(Time::FixedDeltaTime());
}

void PhysicsWorld::Simulate(float step) {
    if (matrixVersion_ != Layers::MatrixVersion()) DropStalePairs();
    SyncTransforms();
    for (Joint* j : joints_) j->Build(step);
    for (Rigidbody* b : bodies_) b->PrepareStep(step);
    bt_->world.stepSimulation(step, 0, step);
    ++stepCount_;
    for (Rigidbody* b : bodies_) b->WriteBack();
    tracker_.Collect(bt_->dispatcher);
    tracker_.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    SyncMovedColliders();
    for (Rigidbody* b : bodies_) {
        bool relayer = false;
        for (Collider* c : b->colliders()) relayer |= c->cachedLayer != c->gameObject().layer();
        if (!relayer) continue;
        for (Collider* c : b->colliders()) c->cachedLayer = c->gameObject().layer();
        BodyMoved(*b);
    }
}

void PhysicsWorld::SyncMovedColliders() {
    // A sync only reads poses, so nothing joins the list during the loop.
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        Collider* c = moved_[i];
        c->moveQueued = false;
        SyncStandalone(*c);
    }
    moved_.clear();
    movedSolidLayers_ = 0;
    movedTriggerLayers_ = 0;
}

void PhysicsWorld::SyncMovedColliders(std::int32_t mask, bool triggers) {
    const std::uint32_t reach = std::uint32_t(mask);
    if ((movedSolidLayers_ & reach) == 0 && (!triggers || (movedTriggerLayers_ & reach) == 0)) return;
    // The others wait for the step (or a query that can hit them), in their order.
    std::size_t kept = 0;
    std::uint32_t solid = 0, trigger = 0;
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        Collider* c = moved_[i];
        const std::uint32_t bits = MovedLayerBits(*c);
        if ((bits & reach) != 0 && (triggers || !c->isTrigger())) {
            c->moveQueued = false;
            SyncStandalone(*c);
            continue;
        }
        (c->isTrigger() ? trigger : solid) |= bits;
        moved_[kept++] = c;
    }
    moved_.resize(kept);
    movedSolidLayers_ = solid;
    movedTriggerLayers_ = trigger;
}

std::uint32_t PhysicsWorld::MovedLayerBits(const Collider& c) {
    // The layer Bullet knows and the one it will get: a relayered collider counts for both.
    return (1u << c.cachedLayer) | (1u << c.gameObject().layer());
}

void PhysicsWorld::ColliderMoved(Collider& c) {
    if (c.moveQueued) return;
    c.moveQueued = true;
    moved_.push_back(&c);
    (c.isTrigger() ? movedTriggerLayers_ : movedSolidLayers_) |= MovedLayerBits(c);
}

void PhysicsWorld::SyncStandalone(Collider& c) {
    btCollisionObject* o = c.standalone.get();
    if (c.cachedLayer != c.gameObject().layer()) {
        c.cachedLayer = c.gameObject().layer();
        o->getBroadphaseHandle()->m_collisionFilterGroup = int(1u << c.cachedLayer);
        RefilterPairs(o->getBroadphaseHandle());
    }
    const Transform& t = c.transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (p == c.syncedPosition && q == c.syncedRotation) return;
    c.syncedPosition = p;
    c.syncedRotation = q;
    o->setWorldTransform(c.ShapeWorldPose());
    bt_->world.updateSingleAabb(o);
}

void PhysicsWorld::DropStalePairs() {
    matrixVersion_ = Layers::MatrixVersion();
    bt_->broadphase.MarkAllForSearch();
    // Pairs made under the old matrix would keep their manifolds; clean them so the filter runs.
    auto* cache = bt_->broadphase.getOverlappingPairCache();
    btCollisionObjectArray& all = bt_->world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        cache->cleanProxyFromPairs(all[i]->getBroadphaseHandle(), &bt_->dispatcher);
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = pairs.size() - 1; i >= 0; --i) {
        btBroadphasePair& pair = pairs[i];
        if (!bt_->filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1))
            cache->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &bt_->dispatcher);
    }
}

// ---------------------------------------------------------------- colliders

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->body()) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.inWorld()) return;
    Rigidbody* body = FindBodyFor(c);
    c.cachedLayer = c.gameObject().layer();
    c.pairKey = ++lastPairKey_;
    c.Attach(this, body);
    if (body && !c.isTrigger() && c.CanJoinBody()) {
        body->AddCollider(c);
    } else {
        AddStandalone(c);
    }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.inWorld()) return;
    tracker_.Forget(c);
    if (c.standalone) {
        RemoveStandalone(c);
    } else if (Rigidbody* body = c.attachedRigidbody()) {
        body->RemoveCollider(c);
    }
    c.Attach(nullptr, nullptr);
    c.pairKey = 0;
}

void PhysicsWorld::AddStandalone(Collider& c) {
    c.standalone = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c.standalone.get();
    o->setUserPointer(&c);
    o->setCollisionShape(&c.shape());
    int flags = kObjectFlags;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // One that follows a body moves; Bullet's kinematic flag lets it pair with static colliders.
    if (c.attachedRigidbody()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    o->setCollisionFlags(flags);
    ApplyPairRules(*o, c.keepsApartFromSensors(), c.pairGroup());
    o->setFriction(c.material().friction);
    c.syncedPosition = c.transform().position();
    c.syncedRotation = c.transform().rotation();
    o->setWorldTransform(c.ShapeWorldPose());
    bt_->world.addCollisionObject(o, int(1u << c.cachedLayer), -1);
    c.standaloneIndex = standalone_.size();
    standalone_.push_back(&c);
    if (Rigidbody* body = c.attachedRigidbody()) body->followers.push_back(&c);
    c.WatchTransform(true);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    c.WatchTransform(false);
    if (c.moveQueued) {
        moved_.erase(std::remove(moved_.begin(), moved_.end(), &c), moved_.end());
        c.moveQueued = false;
    }
    bt_->world.removeCollisionObject(c.standalone.get());
    Collider* last = standalone_.back();
    standalone_[c.standaloneIndex] = last;
    last->standaloneIndex = c.standaloneIndex;
    standalone_.pop_back();
    if (Rigidbody* body = c.attachedRigidbody())
        body->followers.erase(std::remove(body->followers.begin(), body->followers.end(), &c),
                              body->followers.end());
    c.standalone.reset();
}

void PhysicsWorld::ColliderShapeChanging(Collider& c) {
    if (!c.standalone)
        if (Rigidbody* body = c.attachedRigidbody()) body->ClearShapes();
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (btCollisionObject* o = c.standalone.get()) {
        o->setCollisionShape(&c.shape());
        o->setWorldTransform(c.ShapeWorldPose());
        bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                       &bt_->dispatcher);
        bt_->world.updateSingleAabb(o);
    } else if (Rigidbody* body = c.attachedRigidbody()) {
        body->RebuildShapes();
    }
}

void PhysicsWorld::ApplyPairRules(btCollisionObject& o, bool apartFromSensors, int group) {
    o.setUserIndex2(apartFromSensors ? kApartFromSensors : 0);
    o.setUserIndex3(group);
}

void PhysicsWorld::ColliderPairRulesChanged(Collider& c) {
    btCollisionObject* o = c.standalone.get();
    if (o) {
        ApplyPairRules(*o, c.keepsApartFromSensors(), c.pairGroup());
    } else if (Rigidbody* body = c.attachedRigidbody()) {
        body->RebuildShapes();
        o = body->body();
    }
    if (o) RefilterPairs(o->getBroadphaseHandle());
}

void PhysicsWorld::RefilterPairs(btBroadphaseProxy* proxy) {
    if (!proxy) return;
    // Pairs the new rules forbid go; the step's pair search finds the ones they now allow.
    bt_->broadphase.MarkForSearch(proxy);
    auto* cache = bt_->broadphase.getOverlappingPairCache();
    cache->cleanProxyFromPairs(proxy, &bt_->dispatcher);
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = pairs.size() - 1; i >= 0; --i) {
        btBroadphasePair& pair = pairs[i];
        if ((pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy) &&
            !bt_->filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1))
            cache->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &bt_->dispatcher);
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& body) {
    bodies_.push_back(&body);
    ReattachCollidersBelow(body);
    body.RebuildShapes();
    InsertBody(body);
}

void PhysicsWorld::InsertBody(Rigidbody& body) {
    bt_->world.addRigidBody(body.body(), body.LayerBits(), -1);
    // addRigidBody resets the gravity of bodies without the world-gravity opt-out only.
    body.SetUseGravity(body.useGravity());
}

void PhysicsWorld::ReattachCollidersBelow(Rigidbody& body) {
    // Colliders already in the world that now belong to this body (static ones, or ones of a
    // body further up) move over.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(false)) {
        if (!c->inWorld() || FindBodyFor(*c) != &body || c->attachedRigidbody() == &body) continue;
        RemoveCollider(*c);
        AddCollider(*c);
    }
}

std::vector<Collider*> PhysicsWorld::RemoveBody(Rigidbody& body) {
    for (Joint* j : joints_)
        if (j->Uses(body)) j->Release();
    bt_->world.removeRigidBody(body.body());
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    std::vector<Collider*> members = body.colliders();
    members.insert(members.end(), body.followers.begin(), body.followers.end());
    for (Collider* c : members) RemoveCollider(*c);
    return members;
}

void PhysicsWorld::ReaddBody(Rigidbody& body) {
    bt_->world.removeRigidBody(body.body());
    body.RebuildShapes();
    InsertBody(body);
}

void PhysicsWorld::BodyMoved(Rigidbody& body) {
    btRigidBody* rb = body.body();
    if (!rb || !rb->getBroadphaseHandle()) return;
    int bits = body.LayerBits();
    if (rb->getBroadphaseHandle()->m_collisionFilterGroup != bits) {
        rb->getBroadphaseHandle()->m_collisionFilterGroup = bits;
        RefilterPairs(rb->getBroadphaseHandle());
    }
    bt_->world.updateSingleAabb(rb);
}

void PhysicsWorld::BodyRebuilt(Rigidbody& body) {
    BodyMoved(body);
    // Its kind, group or parts may have changed what it pairs with, though its bounds did not.
    if (btRigidBody* rb = body.body()) bt_->broadphase.MarkForSearch(rb->getBroadphaseHandle());
}

void PhysicsWorld::BodyShapeSwapped(Rigidbody& body) {
    btRigidBody* rb = body.body();
    if (!rb || !rb->getBroadphaseHandle()) return;
    bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                                   &bt_->dispatcher);
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(Joint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    joint.Release();
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

}  // namespace engine
