/*
 * Keeps the camera on a sphere around cameraTarget with radius targetDistance. Rotation and
 * perspective zoom change the direction or the radius and then call PlaceBehindTarget to derive
 * the position again, while panning shifts camera and aim point together. PostUpdate reads the
 * input slots and calls these steps, except during a re-centring, when InterpolateTarget has the
 * step to itself. Code that changes cameraTarget or targetDistance has to place the camera again
 * for the change to show.
 */
#include "camera/modes/OrbitCameraMode.h"

#include <algorithm>

#include "camera/config/OrbitConfig.h"
#include "camera/utils/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

using Utils::Math;

namespace {
/// Table speeds, pan and zoom amounts give hundredths.
constexpr float kScale = 0.01f;
/// Share of the way to the new aim point per second of a re-centring.
constexpr float kRecentreRate = 10.f;

// The table may give a range in either order: (10, -10) works like (-10, 10), whereas std::clamp
// requires the lower bound first.
float ClampRange(float value, const engine::Vector2& range) {
    return std::clamp(value, std::min(range.x, range.y), std::max(range.x, range.y));
}
}  // namespace

void OrbitCameraMode::Init() {
    CameraMode::Init();
    config = GetComponent<Config::OrbitConfig>();
}

void OrbitCameraMode::FaceTarget() {
    if (!Target || !ViewCamera) return;
    cameraTarget = Target->position();
    engine::Transform& view = CameraTransform();
    view.LookAt(cameraTarget);
    targetDistance = std::max(glm::length(cameraTarget - view.position()), MinDistance);
}

void OrbitCameraMode::OnActivate() {
    panValid = false;
    interpolateTime = -1.f;
    // Facing the target comes first because the ray below runs along the new view; a surface hit
    // on the way to the target then becomes the aim point.
    FaceTarget();
    if (!ViewCamera) return;
    const engine::Transform& view = CameraTransform();
    engine::RaycastHit hit;
    // A hit nearer than MinDistance is ignored, which leaves the aim point and distance as they
    // were.
    if (engine::Physics::Raycast(view.position(), view.forward(), hit) && hit.distance >= MinDistance) {
        cameraTarget = hit.point;
        targetDistance = hit.distance;
    }
    // A zero rotation still applies the pitch limits and puts the camera at targetDistance, so
    // both hold from the start.
    RotateCamera({0.f, 0.f});
}

void OrbitCameraMode::SetCameraTarget(engine::Transform* target) {
    Target = target;
    FaceTarget();
}

void OrbitCameraMode::PlaceBehindTarget() {
    engine::Transform& view = CameraTransform();
    view.SetPosition(cameraTarget - view.forward() * targetDistance);
}

void OrbitCameraMode::PostUpdate() {
    if (!ViewCamera) return;
    const Config::Config& table = RequireTable();
    // Zero still counts as running, so a "TargetInterpolation" of 0 gives a single step. Input
    // slots are not read until the time is negative.
    if (interpolateTime >= 0.f) {
        InterpolateTarget();
        return;
    }
    ViewCamera->fieldOfView = table.GetFloat("FOV");
    engine::Vector2 pointer{0.f};
    // The pointer is read even when panning is disabled, because a reset below needs it.
    const bool pointing = ReadSlot(InputType::Pan, pointer);
    if (!table.GetBool("DisablePan")) {
        engine::Vector2 move{0.f};
        if (pointing)
            PanCamera(pointer);
        else if (ReadSlot(InputType::Move, move))
            PanCameraWithMove(move);
    }
    // Once the pointer is released the old position is dropped; otherwise the next drag would
    // begin with a jump from where the last one ended.
    if (!pointing) panValid = false;
    float zoom = 0.f;
    if (!table.GetBool("DisableZoom") && ReadSlot(InputType::Zoom, zoom)) ZoomCamera(zoom);
    engine::Vector2 rotate{0.f};
    if (!table.GetBool("DisableRotation") && ReadSlot(InputType::Rotate, rotate)) RotateCamera(rotate);
    bool reset = false;
    if (!ReadSlot(InputType::Reset, reset) || !reset) return;
    // Without a pointer the re-centring picks the point in the middle of the view.
    const engine::Vector2 middle(float(ViewCamera->pixelWidth()) * 0.5f,
                                 float(ViewCamera->pixelHeight()) * 0.5f);
    ResetCamera(pointing ? pointer : middle);
}

engine::Vector3 OrbitCameraMode::PanDelta(const engine::Vector2& delta) const {
    const engine::Transform& view = CameraTransform();
    // With a PanSpeed of 2 and a zoom factor of 1, a drag of 10 pixels moves the view 0.2 units.
    const float scale = RequireTable().GetFloat("PanSpeed") * GetZoomFactor() * kScale;
    return (view.right() * delta.x + view.up() * delta.y) * scale;
}

void OrbitCameraMode::PanCamera(const engine::Vector2& position) {
    // The view moves against the drag, so the ground follows the pointer.
    if (panValid) PanCameraDelta(-PanDelta(position - lastPanPosition));
    // The first step of a drag only stores the position, as there is no earlier one to measure
    // from.
    lastPanPosition = position;
    panValid = true;
}

void OrbitCameraMode::PanCameraWithMove(const engine::Vector2& move) {
    PanCameraDelta(PanDelta(move));
}

void OrbitCameraMode::PanCameraDelta(const engine::Vector3& delta) {
    engine::Transform& view = CameraTransform();
    engine::Vector3 position = view.position() + delta;
    const Config::Config& table = RequireTable();
    if (table.GetBool("DragLimits")) {
        // The limits bound the camera, not the aim point, which receives only the movement left
        // after clamping: at x = 9 with a limit of 10, a delta of 3 moves both by 1.
        position.x = ClampRange(position.x, table.GetVector2("DragLimitX"));
        position.y = ClampRange(position.y, table.GetVector2("DragLimitY"));
        position.z = ClampRange(position.z, table.GetVector2("DragLimitZ"));
    }
    // The aim point moves with the camera, so the view keeps its direction and distance.
    cameraTarget += position - view.position();
    view.SetPosition(position);
}

void OrbitCameraMode::ZoomCamera(float amount) {
    const float step = RequireTable().GetFloat("ZoomSpeed") * GetZoomFactor() * kScale * amount;
    // Distance does not change the size of things in an orthographic view, so the zoom acts on the
    // view size and leaves targetDistance alone.
    if (IsOrthoCamera()) {
        ViewCamera->orthographicSize = std::max(ViewCamera->orthographicSize - step, MinOrthoSize);
        return;
    }
    targetDistance = std::max(targetDistance - step, MinDistance);
    PlaceBehindTarget();
}

void OrbitCameraMode::RotateCamera(const engine::Vector2& rotate) {
    const Config::Config& table = RequireTable();
    engine::Transform& view = CameraTransform();
    float rotX = 0.f, rotY = 0.f;
    // The angles are taken from the view on each call and not stored, so they cannot disagree with
    // a LookAt made in between.
    Math::ToSpherical(view.forward(), rotX, rotY);
    rotX += rotate.x * table.GetFloat("RotationSpeedX") * kScale;
    rotY += rotate.y * table.GetFloat("RotationSpeedY") * kScale;
    rotY = ClampPitch(rotY, table.GetFloat("RotationYMax"), table.GetFloat("RotationYMin"));
    engine::Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    view.SetRotation(engine::LookRotation(dir));
    // The aim point has not moved, so placing the camera again swings it around that point.
    PlaceBehindTarget();
}

void OrbitCameraMode::ResetCamera(const engine::Vector2& position) {
    const engine::Ray ray = ViewCamera->ScreenPointToRay({position.x, position.y, 0.f});
    engine::RaycastHit hit;
    // A ray that hits nothing leaves the view and any stored goal as they are.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) return;
    newTarget = hit.point;
    interpolateTime = RequireTable().GetFloat("TargetInterpolation");
}

void OrbitCameraMode::InterpolateTarget() {
    // Each step covers a share of what is left, 0.2 for a step of 0.02 seconds; the cap at 1 keeps
    // steps longer than 0.1 seconds from overshooting.
    cameraTarget = glm::mix(cameraTarget, newTarget, std::min(DeltaTime() * kRecentreRate, 1.f));
    PlaceBehindTarget();
    // The re-centring ends when its time runs out, not on arrival, so a short time can stop it
    // before newTarget.
    interpolateTime -= DeltaTime();
}

}  // namespace Game::Character::Modes
