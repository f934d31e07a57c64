/*
 * Passes each image on unchanged and keeps one shared crosshatch width. OnStart publishes this
 * component's Width to the static ChangeWidth, and the per-frame hook copies ChangeWidth back into
 * Width, so all running instances follow one value.
 */
#include "camera/effects/PostEffectDrawingCrosshatch.h"

#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"

namespace Game::PostEffect {

std::string PostEffectDrawingCrosshatch::FindShader(const std::string&) {
    return {};
}

bool PostEffectDrawingCrosshatch::SupportsImageEffects() {
    return engine::RenderSystem::Current().backend().showsFrames();
}

void PostEffectDrawingCrosshatch::OnStart() {
    // The last component to start sets the width for all.
    ChangeWidth = Width;
    ScShader = FindShader(ShaderName);
    // Depends on whether the back end shows frames, not on whether a shader was found.
    if (!SupportsImageEffects()) SetEnabled(false);
}

void PostEffectDrawingCrosshatch::OnRenderImage(const engine::PixelImage& source,
                                                engine::PixelImage& destination) {
    if (!ScShader.empty()) {
        timeX += engine::Time::DeltaTime();
        if (timeX > 100.f) timeX = 0.f;
        if (!scMaterial) scMaterial = std::make_shared<engine::Material>(ScShader);
        scMaterial->SetFloat("_TimeX", timeX);
        scMaterial->SetFloat("_Distortion", Width);
        screenResolution = {float(source.width), float(source.height), 0.f, 0.f};
    }
    // No pass can draw through the material here, so the picture goes on as it came.
    destination = source;
}

}  // namespace Game::PostEffect
