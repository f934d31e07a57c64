#pragma once
// Exact ray and sweep help for box and sphere shapes. Bullet's convex ray and sweep tests iterate
// to a tolerance that grows with the size of the shape, so a ground slab a kilometre long is hit
// decimetres off or missed, and a ball millimetres early; boxes and spheres have closed-form ray
// tests, and a sweep only ever touches the part of a box near its path.
#include <btBulletCollisionCommon.h>

namespace engine::query {

/// Where the segment `from`-`to` enters the box of `half` extents at `pose`: the fraction along
/// the segment and the outward world normal of the face it enters. False when it misses or
/// starts inside the box.
bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal);

/// Where the segment `from`-`to` enters the sphere of `radius` about `centre`: the fraction along
/// the segment and the outward normal there. False when it misses or starts inside the sphere.
bool RaySphere(const btVector3& centre, btScalar radius, const btVector3& from, const btVector3& to,
               btScalar& fraction, btVector3& normal);

/// The part of the box (`half` at `pose`) that `shape` can reach on its way from `from` to `to`,
/// as a smaller box: same faces where the shape can touch them, cut well clear of its path
/// elsewhere. False when the path stays clear of the box.
bool BoxNearSweep(const btTransform& pose, const btVector3& half, const btConvexShape& shape,
                  const btTransform& from, const btTransform& to, btTransform& nearPose, btVector3& nearHalf);

/// The stretch [enter, leave] of fractions of the sweep of `shape` from `from` to `to` (no turn)
/// during which its bounds meet the box (`half` at `pose`), and the length of a piece of the path
/// short enough for Bullet's sweep test to be precise against a box cut to that piece. False when
/// the bounds never meet the box.
bool SweepStretch(const btTransform& pose, const btVector3& half, const btConvexShape& shape,
                  const btTransform& from, const btTransform& to, btScalar& enter, btScalar& leave,
                  btScalar& piece);

}  // namespace engine::query
