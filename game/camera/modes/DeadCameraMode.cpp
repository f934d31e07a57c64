/*
 * Orbits the target by reading the yaw back from the camera each frame, adding a step and
 * rebuilding the view from the new angles. OnActivate measures the orbit distance from the
 * camera's position at that moment, and afterwards only the collision branch changes it.
 */
#include "camera/modes/DeadCameraMode.h"

#include <stdexcept>

#include "camera/CameraCollision.h"
#include "camera/config/DeadConfig.h"
#include "camera/utils/Math.h"
#include "engine/scene/GameObject.h"

namespace Game::Character::Modes {

using Utils::Math;

namespace {
/// Table degrees (positive looks down) to radians of the spherical pitch (positive up).
constexpr float kTableToRad = -0.017453292f;
}  // namespace

Config::Config& DeadCameraMode::Table() const {
    Config::Config* table = config.Get();
    if (!table) throw std::logic_error("camera mode '" + gameObject().name() + "' has no parameter table");
    return *table;
}

void DeadCameraMode::Init() {
    CameraMode::Init();
    // Facing the aim point here gives the first placement step a yaw that already points at the
    // target.
    if (ViewCamera) CameraTransform().LookAt(cameraTarget);
    config = gameObject().GetComponent<Config::DeadConfig>();
}

void DeadCameraMode::OnActivate() {
    if (ViewCamera) targetDistance = glm::length(cameraTarget - CameraTransform().position());
}

engine::Vector3 DeadCameraMode::OffsetPos() const {
    const engine::Vector3 o = Table().GetVector3("TargetOffset");
    const engine::Transform& view = CameraTransform();
    return o.z * Math::VectorXZ(view.forward()) + o.x * Math::VectorXZ(view.right()) + o.y * engine::Vec3::Up;
}

void DeadCameraMode::PostUpdate() {
    if (!ViewCamera) return;
    Config::Config& table = Table();
    engine::Transform& view = CameraTransform();
    ViewCamera->fieldOfView = table.GetFloat("FOV");

    Math::ToSpherical(view.forward(), rotX, rotY);
    // "RotationSpeed" is in radians per second: 0.5 over a 0.02 s frame turns the yaw by 0.01.
    angle = table.GetFloat("RotationSpeed") * DeltaTime();
    rotX += angle;
    rotY = table.GetFloat("Angle") * kTableToRad;

    if (table.GetBool("Collision")) {
        if (CameraCollision* query = collision.Get()) {
            float targetFactor = 1.f;
            float free = table.GetFloat("Distance");
            // Runs before the new placement, so the query sees the previous aim point and view
            // direction.
            query->ProcessCollision(cameraTarget, GetTargetHeadPos(), view.forward(),
                                    table.GetFloat("Distance"), targetFactor, free);
            // Moving in and moving out have separate speeds; at distance 6 with 4 free, a speed of
            // 0.25 gives 5.5.
            const float s = targetDistance > free ? query->GetClipSpeed() : query->GetReturnSpeed();
            targetDistance += (free - targetDistance) * s;
        }
    }

    engine::Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    view.SetRotation(engine::LookRotation(forward));
    // The offset follows the camera's axes, so the rotation must be set first, and the position
    // needs both.
    cameraTarget = TargetPosition() + OffsetPos();
    view.SetPosition(cameraTarget - view.forward() * targetDistance);
}

}  // namespace Game::Character::Modes
