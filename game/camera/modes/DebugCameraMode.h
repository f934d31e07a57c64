#pragma once
#include "camera/modes/CameraMode.h"

namespace Game::Character::Modes {

/// The developer's free-flying camera: the desktop keys W, A, S, D move it along its view at
/// DebugConfig's "MoveSpeed" x 10 units per second, and the mouse turns it while the pointer is
/// locked.
class DebugCameraMode : public CameraMode {
  public:
    /// Speed factor of the keys: "MoveSpeed" x this, units per second.
    static constexpr float MoveScale = 10.f;

    /// Yaw and pitch of the camera, radians (yaw = atan2(x, z), pitch positive upward).
    float rotX = 0.f;
    float rotY = 0.f;

    Modes::Type Type() const override { return Modes::Type::Debug; }
    /// Base set-up, the camera looks at the target, the table is the DebugConfig on this object.
    void Init() override;
    /// Takes the camera's angles as they are.
    void OnActivate() override;
    /// Field of view, mouse turn, key movement, the view direction.
    void PostUpdate() override;

  private:
    void RotateBy(float x, float y);
    /// The unit sum of the directions of the held keys; zero when none (or opposite ones) are held.
    engine::Vector3 KeyDirection() const;
};

}  // namespace Game::Character::Modes
