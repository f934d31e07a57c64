#pragma once
#include <string>

#include "camera/modes/FollowCameraMode.h"

namespace Game::Character::Modes {

/// The camera kit's role-playing camera: follows the target (with the third-person mode's
/// filter, spring and dead zone) at the fixed yaw "DefaultAngleX" unless rotation is enabled,
/// at a pitch that follows the zoom from "AngleZoomMin" (nearest) to "AngleY" (farthest). The
/// Zoom slot changes the distance (or the orthographic size) within the table's limits.
class RPGCameraMode : public FollowCameraMode {
  public:
    /// The wanted distance (or orthographic size) the camera eases to.
    float targetZoom = 0.f;
    /// The distance at the start of a switch between parameter sets.
    float transitDistance = 0.f;

    Modes::Type Type() const override { return Modes::Type::RPG; }
    /// Base set-up, the followed position, the table, the zoom from its "Distance".
    void Init() override;
    /// Selects DefaultConfiguration and holds the yaw for 1 s.
    void OnActivate() override;
    /// Target := target, the followed position and filter start at it.
    void SetCameraTarget(engine::Transform* target) override;
    void Reset() override { activateTimeout = 1.f; }
    /// Target sample, the collision query (for the occluder fading only), spring and dead zone.
    void FixedStepUpdate() override;
    /// Field of view, zoom, yaw, pitch, placement.
    void PostUpdate() override;

    /// Changes the wanted zoom by amount x "ZoomSpeed" x zoom factor, within the limits.
    void Zoom(float amount);
    /// Turns the yaw by "RotationSpeed" x x x 0.01 radians.
    void RotateCamera(const engine::Vector2& rotate);
    /// Holds the yaw at "DefaultAngleX" when forced or when rotation is disabled.
    void UpdateXAngle(bool force);

  private:
    /// "DistanceMin".."DistanceMax", or "OrthoMin".."OrthoMax" for an orthographic camera.
    engine::Vector2 ZoomLimits() const;
    /// The current zoom: the camera distance, or the orthographic size.
    float CurrentZoom() const;
    /// While the table blends to another set, the zoom blends to that set's "Distance".
    void FollowSetSwitch();
    void UpdateZoom();
    void UpdatePitch();

    std::string lastSet;
};

}  // namespace Game::Character::Modes
