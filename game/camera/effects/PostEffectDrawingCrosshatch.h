#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
struct PixelImage;
}  // namespace engine

namespace Game::PostEffect {

/// A pencil-crosshatch look over a camera's image. The engine has no image shaders: the shader
/// is never found, so each image is passed on unchanged, and on a back end that shows no frames
/// (headless) the effect switches itself off when it starts.
class PostEffectDrawingCrosshatch : public engine::Component {
  public:
    static constexpr const char* ShaderName = "PostEffect/Drawing_Crosshatch";
    /// The width all crosshatch cameras take while playing.
    static inline float ChangeWidth = 2.f;

    /// The shader's name when it was found; empty without one.
    std::string ScShader;
    float timeX = 1.f;
    /// The last image's width and height (then 0, 0).
    engine::Vector4 screenResolution{0.f};
    /// Made from the shader on first use; never saved.
    std::shared_ptr<engine::Material> scMaterial;
    float Width = 2.f;

    /// The shader of that name, or empty: the engine draws no custom shaders.
    static std::string FindShader(const std::string& name);
    /// Whether the current back end can run an image pass at all.
    static bool SupportsImageEffects();

    /// One rendered image into `destination`: through the material with a shader, copied without.
    void OnRenderImage(const engine::PixelImage& source, engine::PixelImage& destination);

    void OnStart() override;
    void OnFrame() override { Width = ChangeWidth; }
    void OnDisable() override { scMaterial.reset(); }
};

}  // namespace Game::PostEffect
