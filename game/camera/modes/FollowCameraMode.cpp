/*
 * Turns a noisy target position into a camera pose in stages. The position filter feeds
 * FollowDeadZone, which moves targetPos; UpdateCollision casts from targetPos plus the offset and
 * eases targetDistance and the target factor; UpdateDistance blends cameraTarget from that factor;
 * PlaceCamera then uses cameraTarget and targetDistance. Each stage reads members written by the
 * one before, so running them out of order works with values from the previous step. InitFollow
 * has to come first, because it stores the table that most of the other steps read.
 */
#include "camera/modes/FollowCameraMode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "camera/CameraCollision.h"
#include "camera/utils/Interpolation.h"
#include "camera/utils/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

using Utils::Math;

// Neither vector may have zero length, since normalising divides by the length.
engine::Quaternion FollowCameraMode::FromToRotation(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 from = glm::normalize(a);
    const engine::Vector3 to = glm::normalize(b);
    const float cosine = std::clamp(glm::dot(from, to), -1.f, 1.f);
    engine::Vector3 axis = glm::cross(from, to);
    // The angle from its sine and cosine together: the arc cosine alone loses small angles.
    const float angle = std::atan2(glm::length(axis), cosine);
    // The squared length of the cross product is the squared sine, so this catches sines below
    // 1e-6, where the axis is too short to be normalised reliably.
    if (glm::dot(axis, axis) < 1e-12f) {
        if (cosine > 0.f) return engine::Identity();
        // Opposite directions: half a turn about any axis across them.
        axis = glm::cross(from, engine::Vec3::Right);
        // When from itself lies along Right, that cross product vanishes too; Up is then certain
        // to lie across it.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(from, engine::Vec3::Up);
    }
    return glm::angleAxis(angle, glm::normalize(axis));
}

float FollowCameraMode::AngleOf(const engine::Quaternion& q) {
    return Math::RotationAngle(q);
}

engine::Quaternion FollowCameraMode::RotateTowards(const engine::Quaternion& q, float maxDegrees) {
    const float angle = AngleOf(q);
    // No rotation means nothing to limit, and the division below would be by zero.
    if (angle == 0.f) return q;
    // With an angle of 90 and a limit of 30 the weight is 1/3; a limit above the angle is capped
    // at 1, so the result stops at q instead of passing it.
    return glm::slerp(engine::Identity(), q, std::min(1.f, maxDegrees / angle));
}

engine::Quaternion FollowCameraMode::SlerpFromIdentity(const engine::Quaternion& q, float t) {
    return glm::slerp(engine::Identity(), q, std::clamp(t, 0.f, 1.f));
}

Config::Config& FollowCameraMode::Table() const {
    Config::Config* table = config.Get();
    // InitFollow stores a null table without complaint, so a missing one shows up here at the
    // first read.
    if (!table) throw std::logic_error("camera mode '" + gameObject().name() + "' has no parameter table");
    return *table;
}

void FollowCameraMode::InitFollow(Config::Config* found) {
    const engine::Vector3 target = TargetPosition();
    // When this is off, targetPos keeps its earlier value and the following steps smooth it from
    // there toward the target.
    if (LerpFromLastPos) targetPos = target;
    CameraTransform().LookAt(cameraTarget);
    config = found;
    lastTargetPos = target;
    targetFilter = PositionFilter(10, 1.f);
    targetFilter.Reset(target);
    // A reset filter keeps reporting its old value (zero when new) until its next sample; a
    // frame without a physics step right after activation would then follow the world origin.
    targetFilter.AddSample(target);
    resetTimeout = 0.f;
}

bool FollowCameraMode::HasDeadZone() const {
    const engine::Vector2 dz = Table().GetVector2("DeadZone");
    return glm::dot(dz, dz) > Epsilon;
}

bool FollowCameraMode::IsUnsmoothed() const {
    return Table().GetFloat("Spring") <= 0.f && !HasDeadZone();
}

void FollowCameraMode::FollowDeadZone() {
    const engine::Vector2 dz = Table().GetVector2("DeadZone");
    const engine::Vector3 offset = targetFilter.GetValue() - targetPos;
    const float d = glm::length(offset);
    // An offset no longer than either half axis is inside the ellipse whatever its direction. With
    // sizes of zero or more this also returns for a zero offset, before the division by d.
    if (!(d > dz.x || d > dz.y)) return;
    const engine::Vector3 n = offset / d;
    const engine::Vector3 l = CameraTransform().InverseTransformDirection(n);
    // The angle is taken in the camera's own axes, 0 straight ahead and 90 degrees to the right,
    // so the zone turns with the view.
    const float a = std::atan2(l.x, l.z);
    // The zone's reach in that direction: for a DeadZone of (2, 1) it is 2 to the side, 1 ahead
    // and about 1.58 at 45 degrees.
    const float r = glm::length(engine::Vector3(std::sin(a) * dz.x, 0.f, std::cos(a) * dz.y));
    // Only the excess is followed: an offset of 3 to the side with a reach of 2 sets a goal 1 unit
    // away, which leaves the target on the zone's edge rather than at its centre.
    if (d > r)
        targetPos = Math::SmoothDamp(targetPos, targetPos + n * (d - r), springVelocity,
                                     Table().GetFloat("Spring"), Math::Unlimited, DeltaTime());
}

void FollowCameraMode::UpdateCollision(float distance) {
    const engine::Vector3 aim = targetPos + GetOffsetPos();
    CameraCollision* query = collision.Get();
    if (!query) {
        // Without a collision component the view counts as free and the distance is taken at once.
        collisionTargetDist = currCollisionTargetDist = 1.f;
        collisionDistance = targetDistance = distance;
        return;
    }
    query->ProcessCollision(aim, GetTargetHeadPos(), CameraTransform().forward(), distance,
                            collisionTargetDist, collisionDistance);
    // The factor may not exceed the free share of the distance: with 2 of 5 units free it is at
    // most 0.4, which moves the aim point at least 0.6 of the way to the head once eased. The
    // wanted distance must not be zero.
    collisionTargetDist = std::min(collisionTargetDist, collisionDistance / distance);
    const float s = targetDistance > collisionDistance ? query->GetClipSpeed() : query->GetReturnSpeed();
    // The speed is a share of the gap per call and is not scaled by DeltaTime: at 0.5 a gap of 2
    // shrinks to 1 in one call.
    targetDistance += (collisionDistance - targetDistance) * s;
    // A falling factor and a rising one have separate settings. The chosen value goes to
    // SmoothDamp in the place that "Spring" takes in FollowDeadZone.
    const float smooth = currCollisionTargetDist > collisionTargetDist ? query->GetTargetClipSpeed()
                                                                       : query->GetReturnTargetSpeed();
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist,
                                               collisionTargetVelocity, smooth, Math::Unlimited, DeltaTime());
}

engine::Vector3 FollowCameraMode::GetOffsetPos() const {
    const Config::Config& table = Table();
    // A table without "TargetOffset" counts as no offset.
    const engine::Vector3 o =
        table.IsVector3("TargetOffset") ? table.GetVector3("TargetOffset") : engine::Vector3(0.f);
    const engine::Transform& view = CameraTransform();
    return o.z * Math::VectorXZ(view.forward()) + o.x * offsetSideSign * Math::VectorXZ(view.right()) +
           o.y * engine::Vec3::Up;
}

void FollowCameraMode::UpdateDistance() {
    cameraTarget = glm::mix(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.f - currCollisionTargetDist);
}

void FollowCameraMode::TurnBy(const engine::Vector2& v) {
    const Config::Config& table = Table();
    // The angles are read back from the camera first, so a turn made elsewhere since the last step
    // is kept and the stored angles are overwritten.
    Math::ToSpherical(CameraTransform().forward(), rotX, rotY);
    rotY += table.GetFloat("RotationSpeedY") * v.y;
    rotX += table.GetFloat("RotationSpeedX") * v.x;
    // Table degrees have the opposite sign: a rotY of -0.5 is about 28.6 looking down, and a
    // RotationYMax of 20 would set rotY to about -0.349.
    const float p = rotY * RadToTable;
    if (p > table.GetFloat("RotationYMax")) rotY = table.GetFloat("RotationYMax") * TableToRad;
    if (p < table.GetFloat("RotationYMin")) rotY = table.GetFloat("RotationYMin") * TableToRad;
}

void FollowCameraMode::PlaceCamera(const engine::Vector3& dir) {
    engine::Transform& view = CameraTransform();
    // The rotation must be set first, because the position is measured back along the new forward
    // direction.
    view.SetRotation(engine::LookRotation(dir));
    view.SetPosition(cameraTarget - view.forward() * targetDistance);
}

engine::Vector3 FollowCameraMode::Direction() const {
    engine::Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    return dir;
}

}  // namespace Game::Character::Modes
