/*
 * Answers ray, sweep and overlap queries against the current physics world and forwards a few
 * global settings. A ray or sweep first reduces its direction and distance to a unit vector and a
 * capped length, then runs with a filter and a sink that decides which hits to keep. Raw hits
 * carry a fraction of the cast, which ToHit turns into a distance, so the cast and the conversion
 * must use the same length. Overlaps have no direction or distance and collect colliders directly.
 * All three kinds reach Bullet through QueryWorld, which syncs moved colliders first.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Consulted just for queries that pass UseGlobal; an explicit choice by the caller overrides it.
bool g_queriesHitTriggers = true;

// The Bullet world of the current world, with the moved colliders `filter` can hit in place.
btDiscreteDynamicsWorld& QueryWorld(const query::Filter& filter) {
    PhysicsWorld& physics = PhysicsWorld::Current();
    physics.SyncMovedColliders(filter.mask, filter.triggers);
    return physics.dynamicsWorld();
}

query::Filter MakeFilter(std::int32_t mask, QueryTriggerInteraction triggers) {
    // With the global switch off, UseGlobal skips triggers while Collide still hits them. Any
    // other value leaves `hit` false.
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && g_queriesHitTriggers);
    return {mask, hit};
}

// A query's direction and length; false when there is nothing to cast.
bool Segment(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too, along with zero and negative
    // distances.
    if (!(len > 0.f) || !(maxDistance > 0.f)) return false;
    unit = direction / len;
    // The cap turns an infinite maxDistance into a finite end point. The length of `direction` has
    // no effect on reach: (0, 0, 5) with a maxDistance of 10 gives unit (0, 0, 1) and length 10.
    length = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}

RaycastHit ToHit(const query::RawHit& raw, float length) {
    RaycastHit hit;
    hit.point = ToGlm(raw.point);
    btVector3 n = raw.normal;
    // A zero normal is passed on as zero, since normalising it would divide by zero.
    hit.normal = n.length2() > 0 ? ToGlm(n.normalized()) : Vector3(0.f);
    // A fraction of 0.25 on a cast of length 20 gives a distance of 5.
    hit.distance = raw.fraction * length;
    hit.collider = raw.collider;
    // The collider is dereferenced here, so a raw hit must carry one; callers check `found` before
    // converting a nearest hit.
    hit.rigidbody = raw.collider->attachedRigidbody();
    hit.triangleIndex = raw.triangle;
    return hit;
}

std::vector<RaycastHit> Sorted(const std::vector<query::RawHit>& raws, float length) {
    std::vector<RaycastHit> out;
    out.reserve(raws.size());
    for (const auto& raw : raws) out.push_back(ToHit(raw, length));
    // Nearest first; hits at equal distance come out in no fixed order.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Keeps the nearest results.size() hits, one per collider, in a caller's buffer.
struct BufferSink {
    std::span<RaycastHit> results;
    float length;
    int count = 0;
    float Add(const query::RawHit& raw, float current) {
        RaycastHit hit = ToHit(raw, length);
        // Looks at the filled slots alone, so whatever the caller left in the rest of the buffer
        // is not taken for a hit.
        auto used = results.first(std::size_t(count));
        auto same = std::find_if(used.begin(), used.end(),
                                 [&](const RaycastHit& h) { return h.collider == hit.collider; });
        // A collider can be reported more than once, for instance for several triangles of a mesh.
        // Its slot keeps the nearest report, so one collider can't crowd out others.
        if (same != used.end()) {
            if (hit.distance < same->distance) *same = hit;
        } else if (std::size_t(count) < results.size()) {
            results[std::size_t(count++)] = hit;
        } else if (!results.empty()) {
            // A full buffer gives up its farthest hit for a nearer one. With two slots holding
            // distances 3 and 7, a new hit at 5 replaces the 7 and one at 9 is dropped. An empty
            // buffer keeps nothing and the count stays 0.
            auto farthest = std::max_element(
                used.begin(), used.end(),
                [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
            if (hit.distance < farthest->distance) *farthest = hit;
        }
        // The value goes back unchanged whatever was stored, so keeping a hit does not narrow the
        // search.
        return current;
    }
};

template <class Sink>
void CastRay(const Vector3& origin, const Vector3& unit, float length, const query::Filter& filter,
             Sink& sink) {
    btVector3 from = ToBt(origin);
    // Fractions are measured along this segment, so `length` must be the one later given to ToHit.
    btVector3 to = ToBt(origin + unit * length);
    query::RayCallback<Sink> cb(filter, from, to, sink);
    QueryWorld(filter).rayTest(from, to, cb);
}

template <class Sink>
void Sweep(const btConvexShape& shape, const btTransform& start, const Vector3& unit, float length,
           const query::Filter& filter, Sink& sink) {
    // The end pose copies the start's rotation, so the shape slides without turning.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(unit * length));
    query::SweepCallback<Sink> cb(filter, sink, shape, start, end);
    // The last argument is Bullet's allowed penetration, here none.
    QueryWorld(filter).convexSweepTest(&shape, start, end, cb, 0.f);
}

// A capsule shape around a segment: Bullet's capsule lies along y, so turn y onto the segment.
btCapsuleShape CapsuleAround(const Vector3& p0, const Vector3& p1, float radius, btTransform& pose) {
    Vector3 axis = p1 - p0;
    float len = glm::length(axis);
    btQuaternion turn = btQuaternion::getIdentity();
    // Equal end points have no direction to turn to; the identity rotation stays and the capsule
    // amounts to a sphere.
    if (len > 0.f) {
        btVector3 y(0, 1, 0);
        btVector3 a = ToBt(axis / len);
        // When the segment points almost straight down y, the shortest arc has no unique axis, so
        // a half turn about x is used instead.
        turn = y.dot(a) < -0.9999f ? btQuaternion(btVector3(1, 0, 0), SIMD_PI) : shortestArcQuat(y, a);
    }
    pose = btTransform(turn, ToBt(0.5f * (p0 + p1)));
    // Bullet's capsule height is the distance between the cap centres, without the caps. Points
    // (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2, centre (0, 1, 0) and a total length
    // of 3.
    return btCapsuleShape(radius, len);
}

template <class Sink>
void Overlap(btCollisionShape& shape, const btTransform& pose, const query::Filter& filter, Sink& sink) {
    // The probe is never added to the world. It borrows `shape`, which must outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    query::OverlapCallback<Sink> cb(filter, &probe, sink);
    QueryWorld(filter).contactTest(&probe, cb);
}

std::vector<Collider*> OverlapAll(btCollisionShape& shape, const btTransform& pose,
                                  const query::Filter& filter) {
    query::OverlapAllSink sink;
    Overlap(shape, pose, filter, sink);
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(sink.found);
}

int OverlapInto(btCollisionShape& shape, const btTransform& pose, const query::Filter& filter,
                std::span<Collider*> results) {
    query::OverlapBufferSink sink{results};
    Overlap(shape, pose, filter, sink);
    return int(sink.count);
}

}  // namespace

// ---------------------------------------------------------------- settings

bool Physics::queriesHitTriggers() {
    return g_queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    // Affects queries started afterwards, because MakeFilter reads the flag when a query begins.
    g_queriesHitTriggers = on;
}
Vector3 Physics::gravity() {
    // Gravity belongs to the current physics world, unlike the layer matrix below, which the whole
    // process shares.
    return PhysicsWorld::Current().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers stores "collides" where this call speaks of "ignores", hence the negation. An
    // out-of-range layer changes nothing.
    Layers::SetCollide(a, b, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // An out-of-range layer reads as ignored, because Collide answers false for it.
    return !Layers::Collide(a, b);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

// ---------------------------------------------------------------- rays

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::int32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before any early return, so a miss does not leave the caller with an earlier call's
    // hit.
    hit = RaycastHit{};
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return false;
    query::NearestSink sink;
    CastRay(origin, unit, length, MakeFilter(layerMask, triggers), sink);
    // `best` is converted only after a hit, since ToHit needs a collider to dereference.
    if (sink.found) hit = ToHit(sink.best, length);
    return sink.found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.f;
    // A zero direction or a distance that is not positive gives an empty list, not an error.
    if (!Segment(direction, maxDistance, unit, length)) return {};
    query::AllSink sink;
    CastRay(origin, unit, length, MakeFilter(layerMask, triggers), sink);
    return Sorted(sink.hits, length);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return 0;
    BufferSink sink{results, length};
    CastRay(origin, unit, length, MakeFilter(layerMask, triggers), sink);
    // The sink stores hits in order of arrival, so they are sorted here. Just the first `count`
    // entries are touched; the rest of the caller's buffer keeps its old contents.
    std::sort(results.begin(), results.begin() + sink.count,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return sink.count;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // The offset serves as an unnormalised direction, with its length as the distance. Equal end
    // points therefore report no hit, and a line longer than kMaxQueryDistance is cut there.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, std::int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// ---------------------------------------------------------------- sweeps

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return false;
    btSphereShape sphere(radius);
    query::NearestSink sink;
    Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, length,
          MakeFilter(layerMask, triggers), sink);
    // For a sweep, `distance` is how far the centre travelled, not how far away the contact point
    // is. A sphere of radius 1 moving straight at a wall 10 away reports about 9.
    if (sink.found) hit = ToHit(sink.best, length);
    return sink.found;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, std::int32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return {};
    btSphereShape sphere(radius);
    query::AllSink sink;
    Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, length,
          MakeFilter(layerMask, triggers), sink);
    return Sorted(sink.hits, length);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, std::int32_t layerMask,
                                QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return 0;
    btSphereShape sphere(radius);
    BufferSink sink{results, length};
    Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, length,
          MakeFilter(layerMask, triggers), sink);
    // Sorts the filled part alone, as in RaycastNonAlloc.
    std::sort(results.begin(), results.begin() + sink.count,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return sink.count;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          std::int32_t layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return false;
    btTransform pose;
    // CapsuleAround also writes `pose`, so it must run before the sweep reads it. The sweep
    // direction is independent of the capsule's own axis.
    btCapsuleShape capsule = CapsuleAround(point1, point2, radius, pose);
    query::NearestSink sink;
    Sweep(capsule, pose, unit, length, MakeFilter(layerMask, triggers), sink);
    if (sink.found) hit = ToHit(sink.best, length);
    return sink.found;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance,
                                                std::int32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.f;
    if (!Segment(direction, maxDistance, unit, length)) return {};
    btTransform pose;
    btCapsuleShape capsule = CapsuleAround(point1, point2, radius, pose);
    query::AllSink sink;
    Sweep(capsule, pose, unit, length, MakeFilter(layerMask, triggers), sink);
    // Each distance is the travel of the whole capsule from its starting pose.
    return Sorted(sink.hits, length);
}

// ---------------------------------------------------------------- overlaps

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    // There is no Segment check here, as an overlap tests one fixed pose.
    btSphereShape sphere(radius);
    return OverlapAll(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                      MakeFilter(layerMask, triggers));
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere(radius);
    return OverlapInto(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                       MakeFilter(layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    // Bullet's box takes half sizes too, so (1, 1, 1) makes a cube 2 wide. The absolute value lets
    // a negative extent, such as one from a mirrored scale, act as its positive size.
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    return OverlapAll(box, ToBt(center, orientation), MakeFilter(layerMask, triggers));
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation,
                                std::int32_t layerMask, QueryTriggerInteraction triggers) {
    // Same sign handling as in OverlapBox, so both report on the same box.
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    return OverlapInto(box, ToBt(center, orientation), MakeFilter(layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               std::int32_t layerMask, QueryTriggerInteraction triggers) {
    btTransform pose;
    // The two points are the cap centres, so the tested volume reaches `radius` beyond each of
    // them.
    btCapsuleShape capsule = CapsuleAround(point0, point1, radius, pose);
    return OverlapAll(capsule, pose, MakeFilter(layerMask, triggers));
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, std::int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    btTransform pose;
    btCapsuleShape capsule = CapsuleAround(point0, point1, radius, pose);
    return OverlapInto(capsule, pose, MakeFilter(layerMask, triggers), results);
}

bool Physics::CheckSphere(const Vector3& center, float radius, std::int32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // A single slot is enough to learn whether anything overlaps, and it avoids building a vector.
    // The collider written there is not used.
    Collider* first = nullptr;
    return OverlapSphereNonAlloc(center, radius, std::span(&first, 1), layerMask, triggers) > 0;
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) {
    // The collider type decides the result: a MeshCollider searches its triangles and returns
    // `point` itself when it has none.
    return collider.ClosestPoint(point);
}

// ---------------------------------------------------------------- hits

GameObject* RaycastHit::gameObject() const {
    // A null collider yields null here, so the result needs a check before use when the query may
    // have missed.
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
