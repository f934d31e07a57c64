#include "engine/physics/BoxQueries.h"

#include <algorithm>
#include <cmath>

namespace engine::query {

bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    btTransform inv = pose.inverse();
    btVector3 o = inv * from;
    btVector3 d = inv.getBasis() * (to - from);
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i];
        btScalar t1 = (half[i] - o[i]) / d[i];
        btScalar s = -1;  // the face at -half is entered first when moving toward +
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > 1) return false;
    fraction = enter;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    normal = pose.getBasis() * local;
    return true;
}

bool RaySphere(const btVector3& centre, btScalar radius, const btVector3& from, const btVector3& to,
               btScalar& fraction, btVector3& normal) {
    // |from + t d - centre|^2 = r^2, solved in double: the nearest root, when the start is outside.
    const btVector3 m = from - centre, d = to - from;
    const double a = double(d.length2()), b = double(m.dot(d)),
                 c = double(m.length2()) - double(radius) * radius;
    if (c <= 0 || a <= 0 || b >= 0) return false;
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    const double t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return false;
    fraction = btScalar(t);
    normal = (m + d * fraction).normalized();
    return true;
}

bool BoxNearSweep(const btTransform& pose, const btVector3& half, const btConvexShape& shape,
                  const btTransform& from, const btTransform& to, btTransform& nearPose,
                  btVector3& nearHalf) {
    btTransform inv = pose.inverse();
    btVector3 min0, max0, min1, max1;
    shape.getAabb(inv * from, min0, max0);
    shape.getAabb(inv * to, min1, max1);
    // The cut faces stay this far from anything the shape can reach, so it never meets them.
    const btVector3 clearance(0.1f, 0.1f, 0.1f);
    btVector3 lo = min0, hi = max0;
    lo.setMin(min1);
    hi.setMax(max1);
    lo -= clearance;
    hi += clearance;
    lo.setMax(-half);
    hi.setMin(half);
    for (int i = 0; i < 3; ++i)
        if (lo[i] >= hi[i]) return false;
    nearHalf = btScalar(0.5) * (hi - lo);
    nearPose = pose * btTransform(btQuaternion::getIdentity(), btScalar(0.5) * (hi + lo));
    return true;
}

bool SweepStretch(const btTransform& pose, const btVector3& half, const btConvexShape& shape,
                  const btTransform& from, const btTransform& to, btScalar& enter, btScalar& leave,
                  btScalar& piece) {
    btTransform inv = pose.inverse();
    btVector3 lo, hi;
    shape.getAabb(inv * from, lo, hi);
    btVector3 extent = btScalar(0.5) * (hi - lo);
    btVector3 start = btScalar(0.5) * (hi + lo);
    btVector3 d = inv.getBasis() * (to.getOrigin() - from.getOrigin());
    // The box grown by the shape's bounds, met by the path of the bounds' centre.
    btVector3 grown = half + extent + btVector3(0.1f, 0.1f, 0.1f);
    enter = 0;
    leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (std::abs(start[i]) > grown[i]) return false;
            continue;
        }
        btScalar t0 = (-grown[i] - start[i]) / d[i];
        btScalar t1 = (grown[i] - start[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Bullet's tolerance grows with the size of the shapes it compares: keep each piece of the
    // path within a few shape sizes (a metre at least).
    btScalar length = d.length();
    btScalar metres = std::max(btScalar(1), btScalar(4) * extent.maxAxis());
    piece = length > metres ? metres / length : 1;
    return true;
}

}  // namespace engine::query
