/*
 * Measures a sphere against the capsule's core segment, so a trigger pair's contact comes down to
 * one nearest-point calculation. CreateFunc chooses the algorithm for a pair, passing pairs
 * without a trigger to its fallback. Each algorithm holds one manifold from construction to
 * destruction, and every processCollision empties it and then writes at most one point.
 */
#include "engine/physics/TriggerSphereCapsule.h"

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The point of the segment from `p` to `q` nearest to `c`.
btVector3 NearestOnSegment(const btVector3& p, const btVector3& q, const btVector3& c) {
    // For p = (0,-1,0), q = (0,1,0) and c = (3,0.5,0), t is 3 / 4 = 0.75 and the result is
    // (0,0.5,0). The clamp keeps the point between the ends when c lies beyond one of them.
    const btVector3 d = q - p;
    const btScalar length2 = d.length2();
    // A capsule without a straight part has p equal to q, and the division below would be 0 / 0.
    if (length2 <= SIMD_EPSILON) return p;
    const btScalar t = btClamped((c - p).dot(d) / length2, btScalar(0.), btScalar(1.));
    return p + d * t;
}

}  // namespace

TriggerSphereCapsule::TriggerSphereCapsule(const btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* a,
                                           const btCollisionObjectWrapper* b, bool sphereFirst)
    : btActivatingCollisionAlgorithm(info, a, b), sphereFirst_(sphereFirst) {
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

TriggerSphereCapsule::~TriggerSphereCapsule() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerSphereCapsule::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void TriggerSphereCapsule::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                            btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    // The point is computed afresh on each call, so an old one must not survive. The early return
    // below then leaves an empty manifold, which means no contact.
    manifold_->clearManifold();
    const btCollisionObjectWrapper* sphereSide = sphereFirst_ ? body0 : body1;
    const btCollisionObjectWrapper* capsuleSide = sphereFirst_ ? body1 : body0;
    const auto* sphere = static_cast<const btSphereShape*>(sphereSide->getCollisionShape());
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleSide->getCollisionShape());
    const btVector3 centre = sphereSide->getWorldTransform().getOrigin();
    const btTransform& pose = capsuleSide->getWorldTransform();
    // The half height covers only the straight part between the cap centres, so ±half along the up
    // axis are the segment's ends in the capsule's own space.
    btVector3 half(0., 0., 0.);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 nearest = NearestOnSegment(pose * -half, pose * half, centre);
    const btScalar sphereRadius = sphere->getRadius();
    const btScalar capsuleRadius = capsule->getRadius();
    btVector3 between = centre - nearest;  // toward the sphere
    const btScalar length = between.length();
    // Negative when the two overlap: radii 0.5 and 0.4 with the centre 0.7 from the segment give
    // -0.2.
    const btScalar distance = length - sphereRadius - capsuleRadius;
    if (distance > manifold_->getContactBreakingThreshold()) return;
    // With the centre on the segment there is no direction to normalise, so the capsule's axis
    // stands in as a unit normal.
    const btVector3 towardSphere =
        length > SIMD_EPSILON ? between / length : pose.getBasis().getColumn(capsule->getUpAxis());
    // Bullet's normal points from body 1 toward body 0; the point lies on body 1.
    if (sphereFirst_) {
        result->addContactPoint(towardSphere, nearest + towardSphere * capsuleRadius, distance);
    } else {
        // Here the sphere is body 1, so the normal flips and the point moves to the sphere's
        // surface on the capsule's side.
        result->addContactPoint(-towardSphere, centre - towardSphere * sphereRadius, distance);
    }
    result->refreshContactPoints();
}

btCollisionAlgorithm* TriggerSphereCapsule::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    if (!IsTrigger(a) && !IsTrigger(b)) return fallback->CreateCollisionAlgorithm(info, a, b);
    // The dispatcher supplies the memory and later takes it back, hence placement new instead of
    // an ordinary allocation.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereCapsule));
    return new (memory) TriggerSphereCapsule(info, a, b, sphereFirst);
}

}  // namespace engine
