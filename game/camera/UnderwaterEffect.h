#pragma once
#include "core/ExecutionOrder.h"
#include "core/SceneSingleton.h"
#include "engine/base/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

/// Underwater fog: while the game camera is below the water surface the hero's surface sensor
/// last reported, the scene's distance fog closes in and takes FogColor, and the camera clears
/// to the same colour. Fog is switched on under water whatever the quality settings say (with
/// fog off by quality the view would otherwise just turn fog-coloured); on leaving, the fog
/// switch goes back to the quality settings. One per scene.
class UnderwaterEffect : public engine::Component, public Game::Core::SceneSingleton<UnderwaterEffect> {
  public:
    static constexpr const char* ClassName = "UnderwaterEffect";
    /// After the camera manager (-50) placed the camera in the late frame step.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::UnderwaterEffect;
    /// The surface height that means "no water reported".
    static constexpr float NoDepth = -1000.f;
    /// The camera counts as under water when it is at least this far below the surface, metres.
    static constexpr float SurfaceMargin = 0.1f;

    /// Fog and background colour under water.
    engine::Color FogColor{0.1f, 0.35f, 0.4f, 1.f};
    /// The fog's end distance under water, metres (its start is a quarter of it); default 20.
    float FogStartDistance = 20.f;

    // TryInstance() is the scene's effect, null when there is none (registered at creation, so a
    // per-step caller never searches the scene).

    /// The water surface height the hero's sensor found this physics step, metres.
    void SetDepth(float d) { depth = d; }
    /// The surface height last reported; NoDepth once the camera is above it.
    float Depth() const { return depth; }
    /// The fog is the underwater fog.
    bool EffectEnabled() const { return effectEnabled; }
    /// The scene's fog colour when the effect was created, given back on leaving the water.
    const engine::Color& NormalColor() const { return noramalColor; }

    /// Registers the instance and keeps the scene's fog colour.
    void OnCreate() override;
    /// Takes the camera manager's camera.
    void OnStart() override;
    /// Switches the effect by the camera's height against the reported surface.
    void OnLateFrame() override;
    /// Hands the fog back when the effect is switched off while on.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Camera* GameCamera();
    void Enable();
    void Disable();

    engine::Color noramalColor;
    engine::Ref<engine::Camera> gameCamera;
    float depth = NoDepth;
    bool effectEnabled = false;
    /// The camera's clearing before the effect took it over.
    engine::CameraClearFlags oldClearFlags = engine::CameraClearFlags::Skybox;
    engine::Color oldBackground;
};

}  // namespace Game::Character
