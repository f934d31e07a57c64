#pragma once
#include <string>

#include "camera/config/Config.h"
#include "camera/modes/Modes.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "input/InputType.h"

namespace Game::Character {
class CameraCollision;
class InputManager;
}  // namespace Game::Character

namespace Game::Character::Modes {

/// The base of every camera mode: a component on its own child of the camera rig, next to its
/// parameter table. The camera manager activates one mode at a time and drives it: GameUpdate
/// every frame after input polling, FixedStepUpdate every physics step, PostUpdate after all
/// per-frame updates (not while the frame time is 0). Modes do no work in the engine's hooks.
class CameraMode : public engine::Component {
  public:
    /// The followed object; replaced by SetCameraTarget on every activation.
    engine::Ref<engine::Transform> Target;
    /// Show the debug marker; default off.
    bool ShowTargetDummy = false;
    /// Show the parameter table's editing window; default off.
    bool EnableLiveGUI = false;
    /// The parameter set the following modes select when activated; default "Default".
    std::string DefaultConfiguration = "Default";

    /// The mode's type, the key of the manager's registry.
    virtual Modes::Type Type() const = 0;
    /// Shared set-up, run by the manager on every activation after SetCameraTarget.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(engine::Transform* target) { Target = target; }
    /// Switches the table to the named set, blended over that set's transition time; false (and
    /// nothing happens) for an unknown name or the current set.
    virtual bool SetCameraConfigMode(const std::string& modeName);
    virtual void Reset() {}
    /// The frame step: the O key's projection toggle, the marker, the table's blend step and
    /// its "Orthographic" value.
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    /// The mode's parameter table; null before the first Init.
    Config::Config* Configuration() const { return config.Get(); }
    /// The followed target's head: its position (else the aim point) + up x the collision's head
    /// offset, or 1.2 while the Crouch slot holds true.
    engine::Vector3 GetTargetHeadPos() const;
    /// Switches the collision query on or off, when the scene has one.
    void EnableCollision(bool status);
    /// Switches the projection, keeping the framing; nothing when it already matches.
    void EnableOrthoCamera(bool status);
    bool IsOrthoCamera() const;
    /// Makes the debug marker, a magenta sphere "TargetDummy" under the mode's object.
    void CreateTargetDummy();
    /// Shows or hides the marker, scales it with its distance and places it at the aim point.
    void UpdateTargetDummy();
    /// A distance measure for zoom and pan speeds: d / (ln d + 1) for d > 1, else d.
    float GetZoomFactor() const;

    /// The aim point: the camera stands at cameraTarget - forward x targetDistance.
    engine::Vector3 cameraTarget{0.f};
    /// The current camera distance behind the aim point, world units.
    float targetDistance = 0.f;

    /// Radians of the spherical pitch (positive up) to table degrees (positive down) and back.
    static constexpr float RadToTable = -57.29578f;
    static constexpr float TableToRad = -0.017453292f;
    /// The steepest pitch a mode turns to, radians: just short of straight up or down, where
    /// the camera's heading would be lost and the next frame's angles would flip it round.
    static constexpr float MaxPitch = 1.5620697f;  // 89.5 degrees

    /// Clamps the pitch rotY (radians) to the table limits maxDeg and minDeg (table degrees,
    /// positive looks down) as the third-person mode does, then within +-MaxPitch.
    static float ClampPitch(float rotY, float maxDeg, float minDeg);

  protected:
    engine::Transform& CameraTransform() const;
    /// The table found by Init; std::logic_error when the mode's object carries none.
    Config::Config& RequireTable() const;
    /// Reads the slot `type` into `out` when it is Valid and holds a T; false otherwise (also
    /// without an input manager).
    bool ReadSlot(InputType type, bool& out) const;
    bool ReadSlot(InputType type, float& out) const;
    bool ReadSlot(InputType type, engine::Vector2& out) const;
    engine::Vector3 TargetPosition() const;
    engine::Vector3 TargetForward() const;
    /// The frame time of the current frame, seconds.
    static float DeltaTime();

    engine::Ref<CameraCollision> collision;
    engine::Ref<Game::Character::InputManager> InputManager;
    engine::Ref<engine::Camera> ViewCamera;
    engine::Ref<Config::Config> config;
    engine::Ref<engine::GameObject> targetDummy;
};

}  // namespace Game::Character::Modes
