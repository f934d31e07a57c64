#pragma once
#include "camera/modes/CameraMode.h"
#include "camera/utils/Math.h"

namespace Game::Character::Modes {

/// The camera kit's strategy camera: looks down on an aim point on a ground plane at height
/// "GroundOffset", at the role-playing mode's zoom-dependent pitch and fixed or turnable yaw.
/// The aim point is panned by dragging the ground ("DraggingMove", with momentum), by the move
/// vector ("KeyMove") and by the pointer at a screen edge ("ScreenBorderMove"), and always
/// stays within the map rectangle "MapCenter" +- "MapSize" / 2 (a drag may reach "SoftBorder"
/// beyond it and is eased back once released).
class RTSCameraMode : public CameraMode {
  public:
    /// Yaw and pitch of the camera, radians (yaw = atan2(x, z), pitch positive upward).
    float rotX = 0.f;
    float rotY = 0.f;
    /// The wanted distance (or orthographic size) the camera eases to.
    float targetZoom = 0.f;
    /// The ground the aim point and the drags lie on.
    Utils::Plane groundPlane;
    /// A drag of the ground is running; where it started and the aim point and camera then.
    bool panning = false;
    engine::Vector3 panMousePosition{0.f};
    engine::Vector3 panCameraTarget{0.f};
    engine::Vector3 panCameraPos{0.f};
    /// The aim point's speed at the end of a drag, world units per second.
    engine::Vector3 dragVelocity{0.f};
    /// While above 0 the yaw is held at "DefaultAngleX"; seconds.
    float activateTimeout = 0.f;
    /// The share of the drag speed left, 1 at release down to 0.
    float dragSlowdown = 0.f;
    /// The aim point's height follows the target at the next physics step.
    bool updatePanTarget = false;

    Modes::Type Type() const override { return Modes::Type::RTS; }
    /// Base set-up, the table, the ground plane, the aim point on it, the zoom.
    void Init() override;
    /// Holds the yaw for 1 s.
    void OnActivate() override;
    /// Target := target; the aim point moves over it (within the map).
    void SetCameraTarget(engine::Transform* target) override;
    void Reset() override { activateTimeout = 1.f; }
    /// The target's height ("FollowTargetY") and the collision query (for the fading only).
    void FixedStepUpdate() override;
    /// Field of view, zoom, yaw, pitch, the pans, placement.
    void PostUpdate() override;

    /// Changes the wanted zoom by amount x "ZoomSpeed" x zoom factor, within the limits.
    void Zoom(float amount);
    /// Turns the yaw by "RotationSpeed" x x x 0.01 radians when rotation is enabled; whether it did.
    bool RotateCamera(const engine::Vector2& rotate);
    /// Holds the yaw at "DefaultAngleX" when forced or when rotation is disabled.
    void UpdateXAngle(bool force);
    /// One step of a drag of the ground under the pointer `position` (pixels).
    void DragCamera(const engine::Vector2& position);
    /// Moves the aim point along the ground by the move vector at "MoveSpeed" x zoom factor
    /// units per second (x sideways, y along the view).
    void MoveCamera(const engine::Vector2& move);
    /// Moves the aim point toward the screen edge the pointer `position` is at.
    void MoveCameraByScreenBorder(const engine::Vector2& position);
    /// `point` within the map rectangle (grown by "SoftBorder" when `border`), with the locked
    /// axes kept at `current`'s values.
    engine::Vector3 ClampWithinMapBounds(const engine::Vector3& current, const engine::Vector3& point,
                                         bool border) const;
    /// `point` lies within the map rectangle.
    bool IsInMapBounds(const engine::Vector3& point) const;

  private:
    Config::Config& Table() const { return RequireTable(); }
    engine::Vector2 ZoomLimits() const;
    float CurrentZoom() const;
    /// Where the ray through the screen point meets the ground; false when it misses.
    bool GroundPoint(const engine::Vector2& position, engine::Vector3& point) const;
    /// Moves the aim point by `delta` along the ground, within the map.
    void Pan(const engine::Vector3& delta, bool border);
    void UpdateZoom();
    void UpdatePitch();
    void UpdateMomentum();
};

}  // namespace Game::Character::Modes
