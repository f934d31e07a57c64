#include "engine/render/FramePacer.h"

namespace engine {
namespace {
// Below this a reported rate is a driver's placeholder, above it no display runs.
constexpr int kSlowestRate = 24;
constexpr int kFastestRate = 500;
}  // namespace

FramePacer::FramePacer(int refreshRate)
    : rate_(refreshRate >= kSlowestRate && refreshRate <= kFastestRate ? refreshRate : kFallbackRate) {}

double FramePacer::WaitBefore(double elapsed) const {
    const double left = frameSeconds() - elapsed;
    return left > 0.0 ? left : 0.0;
}

}  // namespace engine
