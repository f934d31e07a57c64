/*
 * Works out how much of a surface's colour linear fog leaves at a distance, and finds the current
 * world's settings through its RenderSystem.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {

float RenderSettings::FogFactor(float distance) const {
    if (!fog || fogMode != FogMode::Linear) return 1.f;
    // An empty or reversed range has no usable ramp, so fog becomes a hard step at the start
    // distance.
    if (fogEndDistance <= fogStartDistance) return distance < fogStartDistance ? 1.f : 0.f;
    // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75.
    return std::clamp((fogEndDistance - distance) / (fogEndDistance - fogStartDistance), 0.f, 1.f);
}

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Current().settings();
}

}  // namespace engine
