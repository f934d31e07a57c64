#pragma once
#include <map>
#include <string>

#include "camera/modes/CameraMode.h"
#include "camera/modes/Modes.h"
#include "core/ExecutionOrder.h"
#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

/// The single owner of the game camera: the registry of the camera modes on its siblings (one
/// per Modes::Type), the active mode, the blended switch between modes, and the per-frame driver
/// of the camera side (input polling, the mode's steps, the blend, the camera effects).
/// Dormant until OuterAwakeTrigger is on and OuterTrigger was called.
class CameraManager : public engine::Component, public Game::Core::SceneSingleton<CameraManager> {
  public:
    static constexpr const char* ClassName = "CameraManager";
    /// After the on-screen pads (-100), whose axes it reads, and before the components that read
    /// its input slots and camera in the same frame.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::CameraManager;
    /// Called once when a mode blend ends.
    using OnTransitionFinished = engine::Event<void()>::Handler;

    /// The pose a mode switch blends from, with the velocities its smoothing keeps.
    struct CameraTransform {
        engine::Vector3 pos{0.f};
        engine::Quaternion rot = engine::Identity();
        /// Vertical field of view, degrees.
        float fov = 60.f;
        engine::Vector3 posVel{0.f};
        /// One angular velocity per Euler angle, degrees per second.
        engine::Vector3 rotVel{0.f};
        float fovVel = 0.f;
        /// Seconds since the blend began.
        float timeout = 0.f;
        /// 1 at the start, down to 0 at the blend's maximum length.
        float speedRatio = 1.f;

        CameraTransform() = default;
        /// The camera's pose, velocities zero.
        explicit CameraTransform(const engine::Camera& camera);
        /// Moves this pose toward the camera's (the new mode's) pose and writes it over the
        /// camera; true while the blend goes on. speed: smooth time at the start, seconds;
        /// timeMax: the blend's maximum length, seconds.
        bool Interpolate(engine::Camera& camera, float speed, float timeMax);
    };

    /// The camera moved; when empty at start-up, the camera on this object, else the main one.
    engine::Ref<engine::Camera> ViewCamera;
    /// Smooth time (s) and maximum length (s) of a normal mode blend.
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.f;
    /// Smooth time (s) and maximum length (s) of a fast mode blend.
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    /// The default mode: activated at start-up and by ResetCameraMode.
    engine::Ref<Modes::CameraMode> ActivateModeOnStart;
    /// The object the camera follows, handed to every mode that is activated.
    engine::Ref<engine::Transform> CameraTarget;
    /// The scene's permission to start up; default off.
    bool OuterAwakeTrigger = false;

    /// Whether the current blend is a fast one.
    bool FastTranslation = false;

    // Instance() is the newest manager created, registered at creation so that it answers while
    // still dormant; it throws std::logic_error "CameraManager is not initialized" without one.

    /// Switches to `mode` (none allowed); returns the active mode after the call.
    Modes::CameraMode* SetMode(Modes::CameraMode* mode, bool fastTranslation = false);
    /// SetMode(GetCameraModeByType(type), fastTranslation).
    Modes::CameraMode* SetMode(Modes::Type type, bool fastTranslation = false);
    /// The registered mode of `type`; std::out_of_range "Camera Manager not contains moode for
    /// '<type>' mode type." when none.
    Modes::CameraMode& GetCameraModeByType(Modes::Type type) const;
    /// SetMode(ActivateModeOnStart, false).
    void ResetCameraMode();
    /// Sets the registered mode's DefaultConfiguration; std::out_of_range when none.
    void SetDefaultConfiguration(Modes::Type type, const std::string& configuration);
    /// CameraTarget := target, and the active mode's SetCameraTarget.
    void SetCameraTarget(engine::Transform* target);
    /// The active mode; null while dormant or after SetMode(none).
    Modes::CameraMode* GetCurrentCameraMode() const { return currMode.Get(); }
    /// Adds a callback called once when a blend ends; returns its token.
    int RegisterTransitionCallback(OnTransitionFinished callback);
    void UnregisterTransitionCallback(int token);
    /// Whether a box of edge 0.1 centred on `point` touches ViewCamera's view frustum.
    bool IsInCameraFrustrum(const engine::Vector3& point) const;
    /// Lets the manager start up at its next frame step (when OuterAwakeTrigger is on).
    void OuterTrigger() { trigger = true; }

    /// Smooth time of the current blend, seconds.
    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    /// Maximum length of the current blend, seconds.
    float TransitionTimeMax() const {
        return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax;
    }
    /// A blend is running.
    bool IsInTransition() const { return transition; }
    /// Start-up has happened.
    bool IsAwaked() const { return awaked; }
    /// The registered modes by type.
    const std::map<Modes::Type, engine::Ref<Modes::CameraMode>>& CameraModes() const { return cameraModes; }

    /// The box size IsInCameraFrustrum tests.
    static inline const engine::Vector3 PointBounds{0.1f, 0.1f, 0.1f};

    /// Registers the manager (dormant or not), then starts it up when it may.
    void OnCreate() override;
    /// The frame step: start-up while dormant, input polling, the mode's frame step.
    void OnFrame() override;
    /// The placement step: the mode's placement, the blend, the camera effects.
    void OnLateFrame() override;
    /// The mode's physics step.
    void OnPhysicsStep() override;
    void OnDestroy() override;

  private:
    void Awake();
    void RegisterModes();
    void FinishTransition();

    std::map<Modes::Type, engine::Ref<Modes::CameraMode>> cameraModes;
    engine::Ref<Modes::CameraMode> currMode;
    bool transition = false;
    CameraTransform oldModeTransform;
    engine::Event<void()> finishedCallbak;
    bool awaked = false;
    bool trigger = false;
};

}  // namespace Game::Character
