#include "player/RopePointsMaker.h"

#include <algorithm>
#include <cmath>

namespace Game::Character {

namespace {
/// Longest rope drawn; a longer or broken distance is drawn this long.
constexpr float kMaxDistance = 10000.f;
}  // namespace

engine::Vector3 CPoint::Cartesian() const {
    return {r * std::cos(phi), r * std::sin(phi), z};
}

CPoint CPoint::decreaseR(float progress) const {
    return {r * (1.f - progress), phi, z};
}

void CPoint::SetR(float radius) {
    r = std::max(radius, 0.f);
}

RopePointsMaker::RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
    : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz) {}

int RopePointsMaker::StepCount(float length) const {
    if (!(dz > 0.f) || !(length > 0.f)) return 0;
    // A length read off two positions is a hair short of the whole number it means.
    return int(std::floor(length / dz + 1e-3f));
}

const std::vector<engine::Vector3>& RopePointsMaker::CreateCurve(float distance) {
    if (!std::isfinite(distance)) distance = kMaxDistance;
    distance = std::clamp(distance, 0.f, kMaxDistance);
    const float k = std::tan(maxR / maxL);
    const float length = std::min(distance, maxL);
    const int n = StepCount(length);
    list.clear();
    list.reserve(std::size_t(n) + 2);
    curR = curPhi = curZ = 0.f;
    list.emplace_back(0.f, 0.f, 0.f);
    for (int i = 1; i <= n; ++i) {
        // Each step from the hook, not a running sum, so the coil ends where it should.
        curZ = float(i) * dz;
        curR = std::max(k * (length - curZ), 0.f);
        curPhi += phiSpeed;
        list.emplace_back(curR, curPhi, curZ);
    }
    list.emplace_back(0.f, 0.f, distance);
    points_.clear();
    points_.reserve(list.size());
    for (const CPoint& p : list) points_.push_back(p.Cartesian());
    return points_;
}

std::vector<engine::Vector3> RopePointsMaker::straighteningPoints(float progress) const {
    std::vector<engine::Vector3> result;
    result.reserve(list.size());
    for (const CPoint& p : list) result.push_back(p.decreaseR(progress).Cartesian());
    return result;
}

}  // namespace Game::Character
