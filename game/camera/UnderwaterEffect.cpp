/*
 * Compares the last reported water surface with the camera's height late in the frame and swaps
 * fog and camera clearing when the camera crosses it. Enable saves the camera's clearing before
 * overwriting it and Disable writes it back; effectEnabled makes each act once per crossing. The
 * fog colour to return to is the copy taken in OnCreate, so that has to run before the first
 * Enable.
 */
#include "camera/UnderwaterEffect.h"

#include "camera/CameraManager.h"
#include "core/QualityManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace Game::Character {

namespace {

engine::RenderSettings& Look(engine::Component& self) {
    return engine::RenderSystem::Of(self.world()).settings();
}

}  // namespace

void UnderwaterEffect::OnCreate() {
    RegisterInstance(*this);
    noramalColor = Look(*this).fogColor;
}

void UnderwaterEffect::OnStart() {
    GameCamera();
}

engine::Camera* UnderwaterEffect::GameCamera() {
    if (!gameCamera)
        if (CameraManager* manager = CameraManager::TryInstance()) gameCamera = manager->ViewCamera;
    return gameCamera.Get();
}

void UnderwaterEffect::OnLateFrame() {
    engine::Camera* camera = GameCamera();
    // With the surface at 2.0 the effect is on up to a camera height of about 1.9. Having no
    // camera counts as being out of the water.
    if (camera && depth >= camera->transform().position().y + SurfaceMargin) {
        Enable();
    } else {
        Disable();
        depth = NoDepth;
    }
}

void UnderwaterEffect::Enable() {
    // A second pass would save the underwater clearing as the camera's own.
    if (effectEnabled) return;
    engine::Camera* camera = GameCamera();
    if (!camera) return;
    engine::RenderSettings& look = Look(*this);
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogEndDistance = FogStartDistance;
    look.fogStartDistance = 0.25f * FogStartDistance;
    look.fogColor = FogColor;
    oldClearFlags = camera->clearFlags;
    oldBackground = camera->backgroundColor;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = FogColor;
    effectEnabled = true;
}

void UnderwaterEffect::Disable() {
    if (!effectEnabled) return;
    Look(*this).fogColor = noramalColor;
    GlobalComponent::Quality::QualityManager::ChangeFog(false);
    // Reads the held reference rather than GameCamera(), which could fetch a camera whose clearing
    // was never saved.
    if (engine::Camera* camera = gameCamera.Get()) {
        camera->clearFlags = oldClearFlags;
        camera->backgroundColor = oldBackground;
    }
    effectEnabled = false;
}

void UnderwaterEffect::OnDisable() {
    Disable();
}

void UnderwaterEffect::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::Character
