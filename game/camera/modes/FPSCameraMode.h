#pragma once
#include "camera/modes/CameraMode.h"

namespace Game::Character::Modes {

/// A first-person view from the target's eyes (its position + FPSConfig's "TargetOffset"),
/// turned by the Rotate slot within the table's pitch limits. With "HideTarget" the target's
/// renderers are hidden shortly after activation and shown again when the mode is left.
class FPSCameraMode : public CameraMode {
  public:
    /// Yaw and pitch of the camera, radians (yaw = atan2(x, z), pitch positive upward).
    float rotX = 0.f;
    float rotY = 0.f;
    /// The target's renderers are currently hidden by this mode.
    bool targetHide = false;
    /// While above 0 the camera looks along the target's forward; the target's visibility
    /// follows "HideTarget" once it is below 0. Seconds.
    float activateTimeout = 0.f;

    Modes::Type Type() const override { return Modes::Type::FPS; }
    /// Base set-up, the table, the camera at the eyes, the pitch limits applied.
    void Init() override;
    /// Faces the camera along the target's forward from its eyes and starts the hold.
    void OnActivate() override;
    /// Shows the target again.
    void OnDeactivate() override;
    /// Target := target, the old target shown again; with a target (and a camera) the camera
    /// moves to its eyes.
    void SetCameraTarget(engine::Transform* target) override;
    /// The hold lasts 0.1 s from activation.
    void Reset() override { activateTimeout = 0.1f; }
    /// Visibility, field of view, rotate input, the camera at the eyes.
    void PostUpdate() override;

    /// Shows or hides the renderers of the target and of its children.
    void ShowTarget(bool show);
    /// The target's position + the current set's "TargetOffset" when it holds one.
    engine::Vector3 EyePoint() const;

  private:
    /// Faces the camera from the eyes along the target's forward.
    void FaceTargetForward();
    /// Angles from the camera's forward, plus (x, y) x the rotation speeds x 0.01, clamped.
    void RotateBy(float x, float y);
};

}  // namespace Game::Character::Modes
