#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace Game::Character {

/// A point in cylinder co-ordinates around the rope's axis: radius, angle (radians) and the
/// distance along the axis.
struct CPoint {
    float r = 0.f;
    float phi = 0.f;
    float z = 0.f;

    CPoint() = default;
    CPoint(float r, float phi, float z) : phi(phi), z(z) { SetR(r); }

    /// (r cos phi, r sin phi, z).
    engine::Vector3 Cartesian() const;
    /// The same point with its radius scaled by 1 - progress.
    CPoint decreaseR(float progress) const;
    /// The radius, never below zero.
    void SetR(float radius);
};

/// Builds the rope's coil: a helix along the rope object's forward axis whose radius falls from
/// next to the hook to nothing at the far end, and the same helix straightened.
class RopePointsMaker {
  public:
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz);

    /// The helix for a rope `distance` long: the hook point, one point every dz over at most
    /// maxL, then the target point, so a longer rope ends in a straight piece.
    const std::vector<engine::Vector3>& CreateCurve(float distance);
    /// The last helix with every radius scaled by 1 - progress.
    std::vector<engine::Vector3> straighteningPoints(float progress) const;

    /// Coil steps for a length: how many whole dz fit, forgiving the rounding of a length that
    /// is a whole number of steps (5 m is 50 steps of 0.1 m, not 49).
    int StepCount(float length) const;

    const std::vector<CPoint>& cpoints() const { return list; }
    const std::vector<engine::Vector3>& points() const { return points_; }

    float phiSpeed;
    float maxR;
    float maxL;
    float dz;

  private:
    std::vector<CPoint> list;
    std::vector<engine::Vector3> points_;
    float curR = 0.f;
    float curPhi = 0.f;
    float curZ = 0.f;
};

}  // namespace Game::Character
