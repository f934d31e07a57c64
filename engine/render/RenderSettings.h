#pragma once
#include "engine/base/Color.h"

namespace engine {

/// How fog thickens with distance. Only Linear is drawn; the others are kept for the settings.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The scene-wide look of one World: distance fog, ambient light, the sky colour behind cameras
/// that clear to the sky. Reached through RenderSettings::Current() or RenderSystem::settings().
struct RenderSettings {
    /// Distance fog on; default off.
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    /// Linear fog starts at this distance from the camera (world units; default 0) ...
    float fogStartDistance = 0.f;
    /// ... and hides everything from this distance on (default 300).
    float fogEndDistance = 300.f;
    /// Exponential modes only; default 0.01.
    float fogDensity = 0.01f;
    /// Light that reaches every surface; default dark grey.
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    /// The sky behind cameras that clear to the sky.
    Color skyColor{0.45f, 0.62f, 0.85f, 1.f};

    /// How much of a surface's colour survives fog at `distance` (1 none fogged, 0 all fog).
    float FogFactor(float distance) const;

    /// The settings of the current world; throws std::logic_error when there is no world.
    static RenderSettings& Current();
};

}  // namespace engine
