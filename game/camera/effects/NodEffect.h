#pragma once
#include "camera/effects/CameraEffect.h"

namespace Game::Character {

/// The shared motion of the nod (Yes) and the head shake (No): a sine swing of one angle while
/// the camera is held where it was at Play until the fade-out hands it back.
class NodEffect : public CameraEffect {
  public:
    /// Swing amplitude, degrees; default 1.
    float Angle = 1.f;
    /// Swing speed, radians per second; default 10.
    float Speed = 10.f;
    /// The offset applied in the previous frame, degrees.
    float diff = 0.f;
    /// The swing amplitude of the frame.
    float size = 0.f;
    /// The camera's position at Play.
    engine::Vector3 origPos{0.f};
    /// Where the camera is held this frame.
    engine::Vector3 currPos{0.f};

  protected:
    void OnPlay() override;
    void OnUpdate() override;
    /// Takes the previous offset (diff) off the swung angle and puts `offset` on.
    virtual void ApplyOffset(engine::Transform& camera, float offset) = 0;
};

}  // namespace Game::Character
