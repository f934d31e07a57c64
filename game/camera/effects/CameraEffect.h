#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Game::Character {

/// The base of the camera effects: a timed envelope (fade-in, full, fade-out over Length
/// seconds) advanced once a frame by the effect manager while the effect plays, and a motion of
/// the camera laid over the pose the camera mode set in the frame.
class CameraEffect : public engine::Component {
  public:
    /// The phase of the envelope.
    enum class FadeState { FadeIn = 0, Full = 1, FadeOut = 2 };

    /// Restart instead of stopping at the end; default false.
    bool Loop = false;
    /// Duration, seconds; default 1.
    float Length = 1.f;
    /// Fade-in time, seconds; default 0.5; clamped into [0, Length] by Play.
    float FadeIn = 0.5f;
    /// Fade-out time, seconds; default 0.5; clamped into [0, Length] by Play.
    float FadeOut = 0.5f;
    /// Seconds since the last Play.
    float timeout = 0.f;
    /// timeout / Length, clamped to [0, 1].
    float timeoutNormalized = 0.f;
    /// Progress of the fade-in, 0 to 1.
    float fadeInNormalized = 0.f;
    /// Progress of the fade-out, from 0; not clamped above 1.
    float fadeOutNormalized = 0.f;
    /// The current phase.
    FadeState fadeState = FadeState::FadeIn;
    /// The camera the effect moves.
    engine::Ref<engine::Camera> ViewCamera;

    /// Whether the effect is running.
    bool Playing() const { return playing; }

    /// Idle, and the camera manager's camera as ViewCamera.
    virtual void Init();
    /// Starts from timeout 0 with fresh working values.
    void Play();
    /// Ends the effect; the camera keeps what the last frame put on it.
    void Stop();
    /// Removes the effect from the effect manager.
    void Delete();
    /// One envelope step of the frame time, then the effect's motion.
    void PostUpdate();

    /// The weight of the current phase: 2f^2 - f^3 fading in, 1 at full, 1 - g - g^2 + g^3
    /// fading out.
    float EnvelopeWeight() const;

    /// A scene-placed effect that was not made by the manager registers itself and initialises.
    void OnStart() override;
    /// Leaves the effect manager's list.
    void OnDestroy() override;

  protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    /// The camera's transform; null without a camera.
    engine::Transform* CameraTransform() const;
    /// Takes the previous rotation offset (Euler degrees about the world axes) off the camera,
    /// puts `offset` on, and remembers it in `diff`.
    void ApplyWorldRotationOffset(engine::Vector3& diff, const engine::Vector3& offset) const;

  private:
    friend class EffectManager;
    bool playing = false;
};

}  // namespace Game::Character
