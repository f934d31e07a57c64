#pragma once
// Bullet callbacks behind Physics' queries: they filter by our layer mask and trigger rule and
// resolve our collider (a body's compound part included) from what Bullet reports.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/BoxQueries.h"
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

/// Calls `box(shape, pose, child)` for every box of `o` (child -1 for a lone box, else the index
/// in the compound); returns whether `o` has shapes of other kinds too.
template <class F>
bool ForEachBox(const btCollisionObject* o, F&& box) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        box(*static_cast<const btBoxShape*>(shape), o->getWorldTransform(), -1);
        return false;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    bool others = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            box(*static_cast<const btBoxShape*>(child),
                o->getWorldTransform() * compound->getChildTransform(i), i);
        } else {
            others |= child->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
        }
    }
    return others;
}

/// Calls `box(shape, pose, child)` for every box and `sphere(shape, pose, child)` for every sphere
/// of `o` (child as for ForEachBox); returns whether `o` has shapes of other kinds too.
template <class B, class S>
bool ForEachBoxAndSphere(const btCollisionObject* o, B&& box, S&& sphere) {
    auto one = [&](const btCollisionShape* shape, const btTransform& pose, int child) {
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                box(*static_cast<const btBoxShape*>(shape), pose, child);
                return false;
            case SPHERE_SHAPE_PROXYTYPE:
                sphere(*static_cast<const btSphereShape*>(shape), pose, child);
                return false;
            case EMPTY_SHAPE_PROXYTYPE:
                return false;
            default:
                return true;
        }
    };
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return one(shape, o->getWorldTransform(), -1);
    auto* compound = static_cast<const btCompoundShape*>(shape);
    bool others = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        others |= one(compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), i);
    return others;
}

/// True for a hit Bullet found on a part of a compound of one of `kinds`, which the query
/// already tested itself.
template <int... kinds>
bool IsPartOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (!info || shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    int i = info->m_triangleIndex;
    if (i < 0 || i >= compound->getNumChildShapes()) return false;
    const int type = compound->getChildShape(i)->getShapeType();
    return ((type == kinds) || ...);
}

/// True for a hit Bullet found on a box inside a compound, which ForEachBox already tested.
inline bool IsBoxPart(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return IsPartOf<BOX_SHAPE_PROXYTYPE>(o, info);
}

/// Receives every accepted hit; the sink decides the fraction Bullet may still report beyond.
/// Boxes and spheres are tested exactly here, the other shapes by Bullet.
template <class Sink>
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const Filter& f, const btVector3& from, const btVector3& to, Sink& s)
        : filter(f), from(from), to(to), sink(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Passes(proxy)) return false;
        // Bullet asks this just before its own test of the object, so the boxes are tested here
        // and left out of Bullet's test; the hook is const, the results are not.
        return const_cast<RayCallback*>(this)->TestExact(
            static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    bool TestExact(const btCollisionObject* o) {
        return ForEachBoxAndSphere(
            o,
            [&](const btBoxShape& box, const btTransform& pose, int child) {
                btScalar fraction;
                btVector3 normal;
                if (RayBox(pose, box.getHalfExtentsWithMargin(), from, to, fraction, normal))
                    ReportExact(o, child, fraction, normal);
            },
            [&](const btSphereShape& sphere, const btTransform& pose, int child) {
                btScalar fraction;
                btVector3 normal;
                if (RaySphere(pose.getOrigin(), sphere.getRadius(), from, to, fraction, normal))
                    ReportExact(o, child, fraction, normal);
            });
    }
    void ReportExact(const btCollisionObject* o, int child, btScalar fraction, const btVector3& normal) {
        if (fraction >= m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, normal, fraction);
        Report(r, true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (IsPartOf<BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE>(r.m_collisionObject, r.m_localShapeInfo))
            return m_closestHitFraction;
        return Report(r, normalInWorldSpace);
    }
    btScalar Report(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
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

/// Passes the hits of a sweep along the stretch [begin, end] of the whole sweep on to `owner`,
/// as fractions of the whole sweep and with the compound child they belong to.
template <class Owner>
struct PieceSweepResults : btCollisionWorld::ConvexResultCallback {
    PieceSweepResults(Owner& o, int c, btScalar b, btScalar e) : owner(o), child(c), begin(b), end(e) {
        m_closestHitFraction = Local(o.m_closestHitFraction);
    }
    btScalar Local(btScalar whole) const {
        return std::clamp((whole - begin) / (end - begin), btScalar(0), btScalar(1));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (child >= 0) r.m_localShapeInfo = &info;
        // Only the sweep's own start may overlap the box, which the sweep then ignores; a later
        // piece starts where the shape was still clear of it.
        if (r.m_hitFraction <= 0.f) {
            if (begin <= 0.f) {
                startsInside = true;
                return m_closestHitFraction;
            }
            r.m_hitFraction = btScalar(1e-7);
        }
        r.m_hitFraction = begin + r.m_hitFraction * (end - begin);
        hit = true;
        m_closestHitFraction = Local(owner.Report(r, normalInWorldSpace));
        return m_closestHitFraction;
    }
    Owner& owner;
    int child;
    btScalar begin, end;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    bool hit = false;
    bool startsInside = false;
};

/// The same for swept convex shapes; hits at fraction 0 (overlapping at the start) are skipped.
/// A box is swept against only its part near the path, where Bullet's test is precise.
template <class Sink>
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Filter& f, Sink& s, const btConvexShape& cast, const btTransform& from,
                  const btTransform& to)
        : filter(f), sink(s), cast(cast), from(from), to(to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Passes(proxy)) return false;
        // As for rays: the boxes are swept here, the rest by Bullet.
        return const_cast<SweepCallback*>(this)->SweepBoxes(
            static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    bool SweepBoxes(const btCollisionObject* o) {
        return ForEachBox(o, [&](const btBoxShape& box, const btTransform& pose, int child) {
            SweepBox(o, box.getHalfExtentsWithMargin(), pose, child);
        });
    }
    // The path is cut into pieces near the box, each swept against the box cut to that piece,
    // nearest first, until one hits.
    void SweepBox(const btCollisionObject* o, const btVector3& half, const btTransform& pose, int child) {
        btScalar enter, leave, piece;
        if (!SweepStretch(pose, half, cast, from, to, enter, leave, piece)) return;
        piece = std::max(piece, (leave - enter) / btScalar(kMostPieces));
        for (btScalar begin = enter; begin < leave && begin < m_closestHitFraction; begin += piece) {
            btScalar end = std::min(leave, begin + piece);
            btTransform a = At(begin), b = At(end);
            btTransform nearPose;
            btVector3 nearHalf;
            if (!BoxNearSweep(pose, half, cast, a, b, nearPose, nearHalf)) continue;
            btBoxShape nearBox(nearHalf);
            PieceSweepResults<SweepCallback> results(*this, child, begin, end);
            btCollisionWorld::objectQuerySingle(&cast, a, b, const_cast<btCollisionObject*>(o), &nearBox,
                                                nearPose, results, 0.f);
            if (results.hit || results.startsInside) return;
        }
    }
    btTransform At(btScalar fraction) const {
        return btTransform(from.getBasis(), from.getOrigin().lerp(to.getOrigin(), fraction));
    }
    static constexpr int kMostPieces = 256;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (IsBoxPart(r.m_hitCollisionObject, r.m_localShapeInfo)) return m_closestHitFraction;
        return Report(r, normalInWorldSpace);
    }
    btScalar Report(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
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
    const btConvexShape& cast;
    btTransform from, to;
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

/// Every touched collider once, into a vector.
struct OverlapAllSink {
    std::vector<Collider*> found;
    void Add(Collider* c) {
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }
};

/// Touched colliders once each into a caller's buffer; the ones beyond its size are dropped.
struct OverlapBufferSink {
    std::span<Collider*> results;
    std::size_t count = 0;
    void Add(Collider* c) {
        auto used = results.first(count);
        if (count < results.size() && std::find(used.begin(), used.end(), c) == used.end())
            results[count++] = c;
    }
};

/// Colliders touching a query object, handed to `Sink`.
template <class Sink>
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Filter& f, const btCollisionObject* q, Sink& s) : filter(f), query(q), sink(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Passes(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.f) return 0;
        bool firstIsQuery = w0->getCollisionObject() == query;
        Collider* c = firstIsQuery ? Collider::FromBullet(w1->getCollisionObject(), index1)
                                   : Collider::FromBullet(w0->getCollisionObject(), index0);
        if (filter.Accepts(c)) sink.Add(c);
        return 0;
    }
    Filter filter;
    const btCollisionObject* query;
    Sink& sink;
};

}  // namespace engine::query
