/*
 * Follows a target from above with a pitch that depends on the zoom. FixedStepUpdate smooths the
 * target's position into targetPos, and PostUpdate turns that into a pose: it eases the zoom,
 * settles the yaw, derives the pitch from the zoom and places the camera. The zoom is either
 * targetDistance or the orthographic size, and ZoomLimits and CurrentZoom hide that choice from
 * the other steps. The wanted value stays in targetZoom, apart from the eased one.
 */
#include "camera/modes/RPGCameraMode.h"

#include <algorithm>

#include "camera/CameraCollision.h"
#include "camera/config/RPGConfig.h"
#include "camera/utils/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

using Utils::Math;

namespace {
constexpr float kRotationScale = 0.01f;
/// Share per second by which the pitch eases toward the zoom's angle, and the zoom toward its
/// wanted value.
constexpr float kPitchRate = 50.f;
constexpr float kZoomRate = 10.f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void RPGCameraMode::Init() {
    CameraMode::Init();
    // This stores the table, so it must run before the first call to Table().
    InitFollow(GetComponent<Config::RPGConfig>());
    Config::Config& table = Table();
    lastSet = table.GetCurrentMode();
    targetZoom = table.GetFloat("Distance");
    // In an orthographic view targetZoom is a view size, not a distance, so the table's "Distance"
    // is replaced by the camera's own size.
    if (IsOrthoCamera()) targetZoom = ViewCamera->orthographicSize;
    transitDistance = targetZoom;
    Math::ToSpherical(CameraTransform().forward(), rotX, rotY);
}

void RPGCameraMode::OnActivate() {
    Table().SetCameraMode(DefaultConfiguration);
    // For this one second PostUpdate ignores rotate input and holds the yaw at "DefaultAngleX".
    activateTimeout = 1.f;
}

void RPGCameraMode::SetCameraTarget(engine::Transform* target) {
    Target = target;
    if (!target) return;
    // Position and filter both jump to the new target, so the camera does not glide across from
    // the old one.
    targetPos = target->position();
    targetFilter.Reset(targetPos);
    targetFilter.AddSample(targetPos);
}

void RPGCameraMode::FixedStepUpdate() {
    targetFilter.AddSample(TargetPosition());
    // Only the query's reports of see-through occluders matter here; the camera keeps its zoom.
    if (CameraCollision* query = collision.Get()) {
        // The results go into locals that are dropped, so the query cannot change the distance or
        // the aim point.
        float factor = 1.f, free = targetDistance;
        query->ProcessCollision(cameraTarget, cameraTarget, CameraTransform().forward(), targetDistance,
                                factor, free);
    }
    if (HasDeadZone())
        FollowDeadZone();
    else
        targetPos = Math::SmoothDamp(targetPos, targetFilter.GetValue(), springVelocity,
                                     Table().GetFloat("Spring"), Math::Unlimited, DeltaTime());
}

engine::Vector2 RPGCameraMode::ZoomLimits() const {
    const Config::Config& table = Table();
    return IsOrthoCamera() ? engine::Vector2(table.GetFloat("OrthoMin"), table.GetFloat("OrthoMax"))
                           : engine::Vector2(table.GetFloat("DistanceMin"), table.GetFloat("DistanceMax"));
}

float RPGCameraMode::CurrentZoom() const {
    return IsOrthoCamera() ? ViewCamera->orthographicSize : targetDistance;
}

void RPGCameraMode::Zoom(float amount) {
    const engine::Vector2 limits = ZoomLimits();
    // A positive amount lowers the value and so zooms in. Only the wanted zoom changes here;
    // UpdateZoom eases the camera toward it.
    targetZoom -= amount * Table().GetFloat("ZoomSpeed") * GetZoomFactor();
    targetZoom = std::clamp(targetZoom, std::min(limits.x, limits.y), std::max(limits.x, limits.y));
}

void RPGCameraMode::RotateCamera(const engine::Vector2& rotate) {
    rotX += Table().GetFloat("RotationSpeed") * rotate.x * kRotationScale;
}

void RPGCameraMode::UpdateXAngle(bool force) {
    if (force || !Table().GetBool("EnableRotation")) rotX = Table().GetFloat("DefaultAngleX") * kDegToRad;
}

void RPGCameraMode::FollowSetSwitch() {
    const Config::Config& table = Table();
    const std::string& set = table.GetCurrentMode();
    // The zoom at the moment of the switch is kept as the start of the blend, before the line
    // below begins to overwrite targetZoom.
    if (set != lastSet) {
        lastSet = set;
        transitDistance = targetZoom;
    }
    const float t = table.GetTransitionTime(set);
    // Going from 10 to a set with "Distance" 4, the wanted zoom is 7 at t = 0.5. As this runs
    // after Zoom, the blend overrides zoom input until t reaches 1.
    if (t < 1.f) targetZoom = glm::mix(transitDistance, table.GetFloat(set, "Distance"), t);
}

void RPGCameraMode::UpdateZoom() {
    float amount = 0.f;
    if (Table().GetBool("EnableZoom") && ReadSlot(InputType::Zoom, amount)) Zoom(amount);
    FollowSetSwitch();
    const float eased = glm::mix(CurrentZoom(), targetZoom, std::min(DeltaTime() * kZoomRate, 1.f));
    if (IsOrthoCamera())
        ViewCamera->orthographicSize = eased;
    else
        targetDistance = eased;
}

void RPGCameraMode::UpdatePitch() {
    const Config::Config& table = Table();
    const engine::Vector2 limits = ZoomLimits();
    const float zoom = Math::NormalizeValueInRange(CurrentZoom(), limits.x, limits.y);
    // A normalised zoom of 0 gives "AngleZoomMin" and 1 gives "AngleY": halfway between 20 and 60
    // is 40 table degrees, a rotY of about -0.698.
    const float wanted =
        glm::mix(table.GetFloat("AngleZoomMin"), table.GetFloat("AngleY"), zoom) * TableToRad;
    rotY = glm::mix(rotY, wanted, std::min(DeltaTime() * kPitchRate, 1.f));
    rotY = std::clamp(rotY, -MaxPitch, MaxPitch);
}

void RPGCameraMode::PostUpdate() {
    if (!ViewCamera) return;
    ViewCamera->fieldOfView = Table().GetFloat("FOV");
    activateTimeout -= DeltaTime();
    // The zoom is eased before UpdatePitch reads it, so pitch and distance belong to the same
    // step.
    UpdateZoom();
    engine::Vector2 rotate{0.f};
    if (Table().GetBool("EnableRotation") && activateTimeout <= 0.f && ReadSlot(InputType::Rotate, rotate))
        RotateCamera(rotate);
    // This comes after the rotate input, so a forced or fixed yaw has the last word.
    UpdateXAngle(activateTimeout > 0.f);
    UpdatePitch();
    // The offset uses the rotation the camera still has from before PlaceCamera turns it. The aim
    // point is not blended toward the head in this mode.
    cameraTarget = targetPos + GetOffsetPos();
    PlaceCamera(Direction());
}

}  // namespace Game::Character::Modes
