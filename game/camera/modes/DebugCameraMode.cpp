#include "camera/modes/DebugCameraMode.h"

#include <algorithm>
#include <cmath>

#include "camera/config/DebugConfig.h"
#include "camera/utils/Math.h"
#include "devtools/CursorLocking.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

using Utils::Math;

namespace {
/// Mouse axes and table speeds give hundredths of a radian.
constexpr float kRotationScale = 0.01f;
/// Below this squared length the held keys cancel out and the camera stays put.
constexpr float kNoMove = 1e-12f;
}  // namespace

void DebugCameraMode::Init() {
    CameraMode::Init();
    if (ViewCamera) CameraTransform().LookAt(cameraTarget);
    config = GetComponent<Config::DebugConfig>();
}

void DebugCameraMode::OnActivate() {
    if (!ViewCamera) return;
    if (Target) cameraTarget = Target->position();
    // Without a target too: the camera keeps looking where it looked.
    RotateBy(0.f, 0.f);
}

void DebugCameraMode::RotateBy(float x, float y) {
    const Config::Config& table = RequireTable();
    Math::ToSpherical(CameraTransform().forward(), rotX, rotY);
    rotY += y * table.GetFloat("RotationSpeedY") * kRotationScale;
    rotX += x * table.GetFloat("RotationSpeedX") * kRotationScale;
    // No table limits, but never over the top: past straight up the view would turn upside down.
    rotY = std::clamp(rotY, -MaxPitch, MaxPitch);
}

engine::Vector3 DebugCameraMode::KeyDirection() const {
    const engine::Input* keys = engine::Input::TryCurrent();
    if (!keys) return engine::Vector3(0.f);
    const engine::Transform& view = CameraTransform();
    engine::Vector3 v(0.f);
    if (keys->GetKey(engine::KeyCode::W)) v += view.forward();
    if (keys->GetKey(engine::KeyCode::S)) v -= view.forward();
    if (keys->GetKey(engine::KeyCode::A)) v -= view.right();
    if (keys->GetKey(engine::KeyCode::D)) v += view.right();
    const float lengthSq = glm::dot(v, v);
    return lengthSq > kNoMove ? v / std::sqrt(lengthSq) : engine::Vector3(0.f);
}

void DebugCameraMode::PostUpdate() {
    if (!ViewCamera) return;
    const Config::Config& table = RequireTable();
    ViewCamera->fieldOfView = table.GetFloat("FOV");
    if (CursorLocking::IsLocked) {
        if (const engine::Input* keys = engine::Input::TryCurrent())
            RotateBy(keys->GetAxis("Mouse X"), keys->GetAxis("Mouse Y"));
    }
    engine::Transform& view = CameraTransform();
    view.SetPosition(view.position() +
                     KeyDirection() * table.GetFloat("MoveSpeed") * DeltaTime() * MoveScale);
    engine::Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    view.SetRotation(engine::LookRotation(forward));
}

}  // namespace Game::Character::Modes
