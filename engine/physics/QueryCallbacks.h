#pragma once
// Bullet callbacks behind Physics' queries: they filter by our layer mask and trigger rule and
// resolve our collider (a body's compound part included) from what Bullet reports.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::query {

/// What a query lets through.
struct Filter {
    std::int32_t mask = -1;
    bool triggers = true;

    /// Cheap test on a Bullet object before its shape is tested.
    bool Passes(const btBroadphaseProxy* proxy) const {
        if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
    }
    /// Exact test on the collider that was hit.
    bool Accepts(const Collider* c) const {
        return c && ((mask >> c->cachedLayer) & 1) != 0 && (triggers || !c->isTrigger());
    }
};

/// A hit before it becomes a RaycastHit.
struct RawHit {
    float fraction = 1.f;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    int triangle = -1;
};

/// The collider of a hit and the mesh triangle, from Bullet's shape info.
inline Collider* Resolve(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                         int& triangle) {
    int part = info ? info->m_triangleIndex : -1;
    bool body = o->getUserIndex() == PhysicsWorld::kBodyObject;
    triangle = body ? -1 : part;
    return Collider::FromBullet(o, part);
}

/// Receives every accepted hit; `Keep` decides the fraction Bullet may still report beyond.
template <class Sink>
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const Filter& f, const btVector3& from, const btVector3& to, Sink& s)
        : filter(f), from(from), to(to), sink(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Passes(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        RawHit hit;
        hit.collider = Resolve(r.m_collisionObject, r.m_localShapeInfo, hit.triangle);
        if (!filter.Accepts(hit.collider)) return m_closestHitFraction;
        hit.fraction = r.m_hitFraction;
        hit.normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.point = from.lerp(to, r.m_hitFraction);
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = sink.Add(hit, m_closestHitFraction);
        return m_closestHitFraction;
    }
    Filter filter;
    btVector3 from, to;
    Sink& sink;
};

/// The same for swept convex shapes; hits at fraction 0 (overlapping at the start) are skipped.
template <class Sink>
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Filter& f, Sink& s) : filter(f), sink(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Passes(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        RawHit hit;
        hit.collider = Resolve(r.m_hitCollisionObject, r.m_localShapeInfo, hit.triangle);
        if (!filter.Accepts(hit.collider) || r.m_hitFraction <= 0.f) return m_closestHitFraction;
        hit.fraction = r.m_hitFraction;
        hit.normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.point = r.m_hitPointLocal;  // Bullet reports it in world space
        m_closestHitFraction = sink.Add(hit, m_closestHitFraction);
        return m_closestHitFraction;
    }
    Filter filter;
    Sink& sink;
};

/// Keeps the nearest hit.
struct NearestSink {
    RawHit best;
    bool found = false;
    float Add(const RawHit& hit, float) {
        best = hit;
        found = true;
        return hit.fraction;
    }
};

/// Keeps every hit, the nearest per collider.
struct AllSink {
    std::vector<RawHit> hits;
    float Add(const RawHit& hit, float current) {
        for (RawHit& h : hits)
            if (h.collider == hit.collider) {
                if (hit.fraction < h.fraction) h = hit;
                return current;
            }
        hits.push_back(hit);
        return current;
    }
};

/// Colliders touching a query object.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Filter& f, const btCollisionObject* q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Passes(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.f) return 0;
        bool firstIsQuery = w0->getCollisionObject() == query;
        Collider* c = firstIsQuery ? Collider::FromBullet(w1->getCollisionObject(), index1)
                                   : Collider::FromBullet(w0->getCollisionObject(), index0);
        if (!filter.Accepts(c)) return 0;
        for (Collider* seen : found)
            if (seen == c) return 0;
        found.push_back(c);
        return 0;
    }
    Filter filter;
    const btCollisionObject* query;
    std::vector<Collider*> found;
};

}  // namespace engine::query
