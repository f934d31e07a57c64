#pragma once
#include "camera/modes/CameraMode.h"

namespace Game::Character::Modes {

/// The camera kit's orbit camera: circles an aim point at a distance. The Pan slot drags the
/// view (or the Move slot moves it), Zoom moves the camera along its view without passing the
/// aim point, Rotate turns it around the aim point within OrbitConfig's pitch limits, and Reset
/// re-centres on the point under the pointer over "TargetInterpolation" seconds.
class OrbitCameraMode : public CameraMode {
  public:
    /// The camera never comes closer to its aim point than this, world units.
    static constexpr float MinDistance = 0.1f;
    /// The smallest orthographic size a zoom leaves, world units.
    static constexpr float MinOrthoSize = 0.01f;

    /// The pointer position of the last pan step and whether it is valid (a drag is running).
    engine::Vector2 lastPanPosition{0.f};
    bool panValid = false;
    /// The aim point a re-centring moves to.
    engine::Vector3 newTarget{0.f};
    /// Seconds left of the re-centring; negative when none runs.
    float interpolateTime = -1.f;

    Modes::Type Type() const override { return Modes::Type::Orbit; }
    /// Base set-up, the table is the OrbitConfig on this object.
    void Init() override;
    /// Looks at the target, takes its distance and the aim point along the view.
    void OnActivate() override;
    /// Target := target; the camera looks at it and takes its distance.
    void SetCameraTarget(engine::Transform* target) override;
    /// The re-centring while it runs; else the slots' pan, zoom, rotation and reset.
    void PostUpdate() override;

    /// Moves the camera along its view by "ZoomSpeed" x zoom factor x 0.01 x amount (positive:
    /// closer), or shrinks the orthographic size.
    void ZoomCamera(float amount);
    /// One step of a drag to the screen position `position`, pixels.
    void PanCamera(const engine::Vector2& position);
    /// The pan of a move vector: the view slides along its right (x) and up (y).
    void PanCameraWithMove(const engine::Vector2& move);
    /// Moves camera and aim point by `delta`, within the drag limits when they are on.
    void PanCameraDelta(const engine::Vector3& delta);
    /// Turns around the aim point: yaw by x x "RotationSpeedX" x 0.01, pitch by y x
    /// "RotationSpeedY" x 0.01 within the pitch limits.
    void RotateCamera(const engine::Vector2& rotate);
    /// Starts a re-centring on the point under the screen position, when the ray hits anything.
    void ResetCamera(const engine::Vector2& position);
    /// One step of the re-centring.
    void InterpolateTarget();

  private:
    /// Faces the target and measures the distance to it.
    void FaceTarget();
    /// The camera targetDistance behind the aim point along its view.
    void PlaceBehindTarget();
    /// The pan step for a screen-space delta `delta`.
    engine::Vector3 PanDelta(const engine::Vector2& delta) const;
};

}  // namespace Game::Character::Modes
