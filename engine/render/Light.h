#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point };

/// A light. A directional light shines along its transform's forward; the brightest enabled
/// directional light lights the meshes, together with the ambient light. Point lights are kept
/// for the scene's data; the back ends do not draw them yet.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color;
    /// Multiplies the colour; default 1.
    float intensity = 1.f;
    /// Point lights: reach, world units; default 10.
    float range = 10.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
