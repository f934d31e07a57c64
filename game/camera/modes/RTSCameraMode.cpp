/*
 * Keeps one aim point on the ground, cameraTarget, and places the camera behind it along a yaw and
 * a pitch. PostUpdate turns input into camera state once a frame: zoom first, then yaw and pitch,
 * then the pans, and the camera's transform last. Dragging, key movement, screen edges and the
 * glide after a drag all move the aim point through Pan, which applies the map limits and leaves
 * the height alone. The height is corrected in FixedStepUpdate. Init has to find the parameter
 * table before the other methods can read it.
 */
#include "camera/modes/RTSCameraMode.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraCollision.h"
#include "camera/config/RTSConfig.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

using Utils::Math;

namespace {
constexpr float kRotationScale = 0.01f;
constexpr float kDegToRad = 0.017453292f;
/// Shares per second of the easings: pitch toward the zoom's angle, zoom toward its wanted
/// value, a released drag's aim point back inside the map.
constexpr float kPitchRate = 50.f;
constexpr float kZoomRate = 10.f;
constexpr float kBorderReturnRate = 5.f;
/// Below this squared length a move vector counts as none (and is not normalised).
constexpr float kNoMove = 1e-12f;

// std::clamp is undefined when its lower bound exceeds its upper one, so limits entered in
// reverse, such as 20 and 5, come out as 5 and 20.
engine::Vector2 Ordered(float a, float b) {
    return {std::min(a, b), std::max(a, b)};
}
}  // namespace

void RTSCameraMode::Init() {
    CameraMode::Init();
    config = GetComponent<Config::RTSConfig>();
    Config::Config& table = Table();
    groundPlane = Utils::Plane{engine::Vec3::Up, -table.GetFloat("GroundOffset")};
    engine::Vector3 aim = TargetPosition();
    if (!table.GetBool("FollowTargetY")) aim.y = table.GetFloat("GroundOffset");
    // The same point serves as current and wanted position, so a locked axis starts at the
    // target's own coordinate.
    cameraTarget = ClampWithinMapBounds(aim, aim, false);
    targetZoom = table.GetFloat("Distance");
    if (IsOrthoCamera()) targetZoom = ViewCamera->orthographicSize;
    panning = false;
    dragVelocity = engine::Vector3(0.f);
    dragSlowdown = 0.f;
    // Yaw and pitch start from the camera's present direction, so the first pitch easing sets out
    // from the view already on screen.
    if (ViewCamera) Math::ToSpherical(CameraTransform().forward(), rotX, rotY);
}

void RTSCameraMode::OnActivate() {
    activateTimeout = 1.f;
    UpdateXAngle(true);
}

void RTSCameraMode::SetCameraTarget(engine::Transform* target) {
    Target = target;
    // The clamp below reads the table, so until Init has found one only the target is stored.
    if (!target || !config) return;
    cameraTarget = ClampWithinMapBounds(cameraTarget, target->position(), false);
    // The clamp passed the target's height through in y; this flag lets the next physics step
    // replace it with GroundOffset when FollowTargetY is off.
    updatePanTarget = true;
}

void RTSCameraMode::FixedStepUpdate() {
    Config::Config& table = Table();
    if (Target && (table.GetBool("FollowTargetY") || updatePanTarget))
        cameraTarget.y =
            table.GetBool("FollowTargetY") ? Target->position().y : table.GetFloat("GroundOffset");
    updatePanTarget = false;
    if (CameraCollision* query = collision.Get()) {
        // Both values are locals that nothing reads after the query, so the zoom alone decides how
        // far away the camera stands.
        float factor = 1.f, free = targetDistance;
        query->ProcessCollision(cameraTarget, cameraTarget, CameraTransform().forward(), targetDistance,
                                factor, free);
    }
}

engine::Vector2 RTSCameraMode::ZoomLimits() const {
    const Config::Config& table = Table();
    return IsOrthoCamera() ? Ordered(table.GetFloat("OrthoMin"), table.GetFloat("OrthoMax"))
                           : Ordered(table.GetFloat("DistanceMin"), table.GetFloat("DistanceMax"));
}

float RTSCameraMode::CurrentZoom() const {
    return IsOrthoCamera() ? ViewCamera->orthographicSize : targetDistance;
}

// A positive amount moves nearer: from 10, an amount of 1 at ZoomSpeed 2 and zoom factor 1 gives
// 8. Only the wanted value changes here; UpdateZoom eases the camera to it.
void RTSCameraMode::Zoom(float amount) {
    const engine::Vector2 limits = ZoomLimits();
    targetZoom =
        std::clamp(targetZoom - amount * Table().GetFloat("ZoomSpeed") * GetZoomFactor(), limits.x, limits.y);
}

// The input counts as a per-call step and is not scaled by frame time: RotationSpeed 5 and an x of
// 20 turn the yaw by 1 radian.
bool RTSCameraMode::RotateCamera(const engine::Vector2& rotate) {
    if (!Table().GetBool("EnableRotation") || rotate.x == 0.f) return false;
    rotX += Table().GetFloat("RotationSpeed") * rotate.x * kRotationScale;
    return true;
}

void RTSCameraMode::UpdateXAngle(bool force) {
    if (force || !Table().GetBool("EnableRotation")) rotX = Table().GetFloat("DefaultAngleX") * kDegToRad;
}

engine::Vector3 RTSCameraMode::ClampWithinMapBounds(const engine::Vector3& current,
                                                    const engine::Vector3& point, bool border) const {
    const Config::Config& table = Table();
    const engine::Vector2 centre = table.GetVector2("MapCenter");
    // The absolute value keeps the lower bound below the upper one for a negative MapSize. With
    // centre 0, a size of 100 and a soft border of 5, x may run from -55 to 55.
    const engine::Vector2 half = glm::abs(table.GetVector2("MapSize")) * 0.5f;
    const float soft = border ? std::max(table.GetFloat("SoftBorder"), 0.f) : 0.f;
    engine::Vector3 result = point;
    result.x = std::clamp(point.x, centre.x - half.x - soft, centre.x + half.x + soft);
    result.z = std::clamp(point.z, centre.y - half.y - soft, centre.y + half.y + soft);
    // Locked axes are restored after the clamp, so they win over the map limits.
    if (table.GetBool("DisableHorizontal")) result.x = current.x;
    if (table.GetBool("DisableVertical")) result.z = current.z;
    return result;
}

bool RTSCameraMode::IsInMapBounds(const engine::Vector3& point) const {
    const engine::Vector3 clamped = ClampWithinMapBounds(point, point, false);
    // std::clamp returns a value inside its range unchanged, so an exact float comparison is
    // enough.
    return clamped.x == point.x && clamped.z == point.z;
}

bool RTSCameraMode::GroundPoint(const engine::Vector2& position, engine::Vector3& point) const {
    const engine::Ray ray = ViewCamera->ScreenPointToRay({position.x, position.y, 0.f});
    const float along = glm::dot(groundPlane.normal, ray.direction);
    if (std::fabs(along) < 1e-6f) return false;
    // A plane distance of 10 and a slope of -0.5 along the normal give 20 units along the ray.
    // With a slope of +0.5 the result is -20: the ground lies behind the ray and the point is
    // refused. Rays nearly parallel to the ground were rejected above, before the division.
    const float distance = -groundPlane.GetDistanceToPoint(ray.origin) / along;
    if (distance < 0.f) return false;
    point = ray.GetPoint(distance);
    return true;
}

void RTSCameraMode::Pan(const engine::Vector3& delta, bool border) {
    cameraTarget =
        ClampWithinMapBounds(cameraTarget, cameraTarget + engine::Vector3(delta.x, 0.f, delta.z), border);
}

// The first call only records the starting state; movement begins with the second. Both pointer
// positions are cast through the same camera pose, so their difference is a pure ground offset: a
// pointer going from ground x 4 to 6 moves the aim point by -2.
void RTSCameraMode::DragCamera(const engine::Vector2& position) {
    const engine::Vector3 pointer(position, 0.f);
    if (!panning) {
        panning = true;
        panMousePosition = pointer;
        panCameraTarget = cameraTarget;
        panCameraPos = CameraTransform().position();
        dragVelocity = engine::Vector3(0.f);
        return;
    }
    engine::Vector3 before, now;
    // A miss leaves panMousePosition as it was, so the next hit covers the whole way from the last
    // good position.
    if (!GroundPoint(panMousePosition, before) || !GroundPoint(position, now)) return;
    const engine::Vector3 start = cameraTarget;
    // The ground point under the pointer stays under it.
    Pan(before - now, true);
    const float dt = DeltaTime();
    // The speed comes from the distance really moved after clamping, so a drag pressed against the
    // border leaves no glide in that direction. A frame time of zero gives no speed rather than a
    // division by zero.
    dragVelocity = dt > 0.f ? (cameraTarget - start) / dt : engine::Vector3(0.f);
    panMousePosition = pointer;
}

void RTSCameraMode::MoveCamera(const engine::Vector2& move) {
    const float lengthSq = glm::dot(move, move);
    if (lengthSq <= kNoMove) return;
    // Only vectors longer than 1 are shortened: (3, 4) becomes (0.6, 0.8), while a half-pushed
    // stick keeps its slower speed.
    const engine::Vector2 unit = lengthSq > 1.f ? move / std::sqrt(lengthSq) : move;
    const engine::Transform& view = CameraTransform();
    const engine::Vector3 along =
        unit.x * Math::VectorXZ(view.right()) + unit.y * Math::VectorXZ(view.forward());
    Pan(along * Table().GetFloat("MoveSpeed") * GetZoomFactor() * DeltaTime(), false);
}

void RTSCameraMode::MoveCameraByScreenBorder(const engine::Vector2& position) {
    const float width = float(ViewCamera->pixelWidth());
    const float height = float(ViewCamera->pixelHeight());
    if (width <= 0.f || height <= 0.f) return;
    const float edge = Table().GetFloat("ScreenBorderOffset");
    engine::Vector2 move{0.f};
    // With a width of 1920 and an offset of 10, x below 10 moves left and x above 1910 moves
    // right.
    if (position.x < edge) move.x = -1.f;
    if (position.x > width - edge) move.x = 1.f;
    if (position.y < edge) move.y = -1.f;
    if (position.y > height - edge) move.y = 1.f;
    if (move == engine::Vector2(0.f)) return;
    const engine::Transform& view = CameraTransform();
    const engine::Vector3 along =
        move.x * Math::VectorXZ(view.right()) + move.y * Math::VectorXZ(view.forward());
    Pan(along * Table().GetFloat("ScreenBorderSpeed") * GetZoomFactor() * DeltaTime(), false);
}

// Runs only while no drag is active, so an aim point pulled into the soft border stays there until
// release. With DragMomentum 0.5 and steps of 0.02 s the remaining share falls from 1 to 0.96,
// then 0.92.
void RTSCameraMode::UpdateMomentum() {
    const float dt = DeltaTime();
    const float momentum = Table().GetFloat("DragMomentum");
    // A released drag glides on and slows to a stop over "DragMomentum" seconds.
    dragSlowdown = momentum > 0.f ? std::max(dragSlowdown - dt / momentum, 0.f) : 0.f;
    if (dragSlowdown > 0.f) Pan(dragVelocity * dragSlowdown * dt, true);
    const engine::Vector3 inside = ClampWithinMapBounds(cameraTarget, cameraTarget, false);
    cameraTarget = glm::mix(cameraTarget, inside, std::min(dt * kBorderReturnRate, 1.f));
    // The easing alone would only approach the border, so the last thousandth is closed in one go.
    if (glm::length(cameraTarget - inside) < 1e-3f) cameraTarget = inside;
}

void RTSCameraMode::UpdateZoom() {
    float amount = 0.f;
    if (Table().GetBool("EnableZoom") && ReadSlot(InputType::Zoom, amount)) Zoom(amount);
    // At 0.02 s the share is 0.2, so a zoom of 10 with 8 wanted becomes 9.6. The cap at 1 stops a
    // long frame from overshooting.
    const float eased = glm::mix(CurrentZoom(), targetZoom, std::min(DeltaTime() * kZoomRate, 1.f));
    if (IsOrthoCamera())
        ViewCamera->orthographicSize = eased;
    else
        targetDistance = eased;
}

void RTSCameraMode::UpdatePitch() {
    const Config::Config& table = Table();
    const engine::Vector2 limits = ZoomLimits();
    // Reads the zoom already eased this frame, so UpdateZoom has to run first. Halfway through the
    // limits, table angles of 20 and 60 give 40.
    const float zoom = Math::NormalizeValueInRange(CurrentZoom(), limits.x, limits.y);
    const float wanted =
        glm::mix(table.GetFloat("AngleZoomMin"), table.GetFloat("AngleY"), zoom) * TableToRad;
    rotY = std::clamp(glm::mix(rotY, wanted, std::min(DeltaTime() * kPitchRate, 1.f)), -MaxPitch, MaxPitch);
}

void RTSCameraMode::PostUpdate() {
    if (!ViewCamera) return;
    Config::Config& table = Table();
    ViewCamera->fieldOfView = table.GetFloat("FOV");
    activateTimeout -= DeltaTime();
    UpdateZoom();
    engine::Vector2 rotate{0.f};
    // During the hold after activation the Rotate slot is not applied, and the next call sets the
    // yaw back to its default.
    if (activateTimeout <= 0.f && ReadSlot(InputType::Rotate, rotate)) RotateCamera(rotate);
    UpdateXAngle(activateTimeout > 0.f);
    UpdatePitch();

    engine::Vector2 pointer{0.f};
    const bool dragging = table.GetBool("DraggingMove") && ReadSlot(InputType::Pan, pointer);
    if (dragging) {
        DragCamera(pointer);
    } else if (panning) {
        panning = false;
        // A full share starts the glide; UpdateMomentum below already takes its first step in this
        // same frame.
        dragSlowdown = 1.f;
    }
    engine::Vector2 move{0.f};
    if (table.GetBool("KeyMove") && ReadSlot(InputType::Move, move)) MoveCamera(move);
    if (table.GetBool("ScreenBorderMove") && !dragging) {
        if (const engine::Input* device = engine::Input::TryCurrent())
            MoveCameraByScreenBorder(device->mousePosition());
    }
    if (!panning) UpdateMomentum();

    engine::Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    engine::Transform& view = CameraTransform();
    view.SetRotation(engine::LookRotation(dir));
    // Stepping back along the view direction keeps the aim point in the middle of the view at any
    // distance.
    view.SetPosition(cameraTarget - dir * targetDistance);
}

}  // namespace Game::Character::Modes
