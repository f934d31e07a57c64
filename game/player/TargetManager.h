#pragma once
#include <cstdint>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace Game::GlobalComponent {

/// The scene's aiming service. So far it holds what the third-person camera reads of it: the
/// auto-aim switch, the current auto-aim target and the aim point on it; the target search and
/// the shot rays join it with the player controller.
class TargetManager
    : public engine::Component,
      public Game::Core::SceneSingleton<TargetManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "TargetManager";

    /// Auto-aim assistance is on; default on.
    bool UseAutoAim = true;
    /// The current auto-aim target; none when there is none.
    engine::Ref<engine::Transform> AutoAimTarget;
    /// The aim point on the target relative to its pivot, in the target's axes.
    engine::Vector3 autoAimOffset{0.f};
    /// The crosshair follows the auto-aim target; set by the player's step while not firing.
    bool MoveCrosshair = false;
    /// The crosshair shows that a target is held.
    bool ColorCrosshair = false;
    /// Layers shot rays hit; every layer but layer 2 by default.
    std::int32_t ShootingLayerMask = ~std::int32_t(1 << 2);
    /// Screen point (pixels, origin lower-left) the rope is aimed at; while it is zero no rope
    /// crosshair has been placed and the rope aims at the centre of the screen.
    engine::Vector3 RopeAimPosition{0.f};
    /// The crosshair is hidden; the hero's driver sets it while a melee or smash is requested.
    bool HideCrosshair = false;

    /// Zero without a target; else the target's right x offset.x + up x offset.y + forward x
    /// offset.z.
    engine::Vector3 TargetLocalOffset() const;

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
};

}  // namespace Game::GlobalComponent
