#include "camera/modes/FPSCameraMode.h"

#include "camera/config/FPSConfig.h"
#include "camera/utils/Debug.h"
#include "camera/utils/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "input/InputManager.h"

namespace Game::Character::Modes {

using Utils::Math;

namespace {
/// Rotate input and table speeds give hundredths of a radian.
constexpr float kRotationScale = 0.01f;
}  // namespace

engine::Vector3 FPSCameraMode::EyePoint() const {
    const Config::Config* table = config.Get();
    const engine::Vector3 eyes = TargetPosition();
    return table && table->IsVector3("TargetOffset") ? eyes + table->GetVector3("TargetOffset") : eyes;
}

void FPSCameraMode::Init() {
    CameraMode::Init();
    config = GetComponent<Config::FPSConfig>();
    cameraTarget = TargetPosition();
    if (!ViewCamera) return;
    CameraTransform().SetPosition(EyePoint());
    if (config && config->IsFloat("RotationSpeedY")) RotateBy(0.f, 0.f);
}

void FPSCameraMode::SetCameraTarget(engine::Transform* target) {
    // A body hidden for the first-person view is shown again when the view moves to another,
    // which the next placement step hides in its turn.
    if (targetHide && Target.Get() != target) {
        ShowTarget(true);
        targetHide = false;
    }
    Target = target;
    // The manager hands the target over before Init, when the first activation has no camera
    // or table yet; Init then does the placing.
    if (!target || !ViewCamera || !config) return;
    FaceTargetForward();
}

void FPSCameraMode::FaceTargetForward() {
    cameraTarget = TargetPosition();
    engine::Transform& view = CameraTransform();
    const engine::Vector3 eyes = EyePoint();
    view.SetPosition(eyes);
    view.LookAt(eyes + TargetForward());
    RotateBy(0.f, 0.f);
}

void FPSCameraMode::OnActivate() {
    if (!Target || !ViewCamera) return;
    FaceTargetForward();
    targetHide = false;
    activateTimeout = 1.f;
}

void FPSCameraMode::OnDeactivate() {
    ShowTarget(true);
}

void FPSCameraMode::ShowTarget(bool show) {
    if (engine::Transform* target = Target.Get()) Utils::Debug::SetVisible(&target->gameObject(), show, true);
}

void FPSCameraMode::RotateBy(float x, float y) {
    const Config::Config& table = RequireTable();
    Math::ToSpherical(CameraTransform().forward(), rotX, rotY);
    rotY += y * table.GetFloat("RotationSpeedY") * kRotationScale;
    rotX += x * table.GetFloat("RotationSpeedX") * kRotationScale;
    rotY = ClampPitch(rotY, table.GetFloat("RotationYMax"), table.GetFloat("RotationYMin"));
}

void FPSCameraMode::PostUpdate() {
    if (!InputManager || !ViewCamera) return;
    const Config::Config& table = RequireTable();
    if (activateTimeout < 0.f) {
        const bool hide = table.GetBool("HideTarget");
        if (hide != targetHide) {
            targetHide = hide;
            ShowTarget(!hide);
        }
    }
    ViewCamera->fieldOfView = table.GetFloat("FOV");
    engine::Vector2 rotate{0.f};
    if (ReadSlot(InputType::Rotate, rotate)) RotateBy(rotate.x, rotate.y);

    engine::Transform& view = CameraTransform();
    engine::Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    const engine::Vector3 eyes = EyePoint();
    view.SetPositionAndRotation(eyes, engine::LookRotation(forward));
    activateTimeout -= DeltaTime();
    if (activateTimeout > 0.f) view.LookAt(eyes + TargetForward());
}

}  // namespace Game::Character::Modes
