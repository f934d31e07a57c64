#pragma once
#include <limits>

#include "camera/modes/CameraMode.h"
#include "engine/scene/Ref.h"
#include "input/InputFilter.h"

namespace Game::Character::Modes {

/// What the following modes (third person, vehicle, fly) share: a followed position smoothed
/// by a spring and a dead zone, the collision query with its eased distance and target factor,
/// an aim point between the offset point and the head, and the camera placed behind it.
class FollowCameraMode : public CameraMode {
  public:
    /// On activation start the followed position at the target's position; default on.
    bool LerpFromLastPos = true;
    /// Debug ring of the dead zone; default off. The ring is not drawn in this build.
    bool dbgRing = false;

    /// Yaw and pitch of the camera, radians (yaw = atan2(x, z), pitch positive upward).
    float rotX = 0.f;
    float rotY = 0.f;
    /// The rotate input was non-zero in this placement step.
    bool rotationInput = false;
    /// Seconds since the last non-zero rotate input.
    float rotationInputTimeout = 0.f;
    /// The followed position, its value at the last step, and the spring's velocity.
    engine::Vector3 targetPos{0.f};
    engine::Vector3 lastTargetPos{0.f};
    engine::Vector3 springVelocity{0.f};
    /// The free distance and the target factor (0..1) of the last collision query.
    float collisionDistance = 0.f;
    float collisionTargetDist = 1.f;
    /// The eased target factor and its smoothing velocity.
    float currCollisionTargetDist = 1.f;
    float collisionTargetVelocity = 0.f;
    /// While above 0 the camera is held behind the target; seconds.
    float activateTimeout = 0.f;
    /// Countdown of the return behind the target; seconds.
    float resetTimeout = 0.f;

    /// Radians to table degrees (positive looks down) and back.
    static constexpr float RadToTable = -57.29578f;
    static constexpr float TableToRad = -0.017453292f;
    /// The smallest positive float, the threshold for "non-zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    /// The shortest rotation turning direction a into direction b.
    static engine::Quaternion FromToRotation(const engine::Vector3& a, const engine::Vector3& b);
    /// The rotation angle of q, degrees.
    static float AngleOf(const engine::Quaternion& q);
    /// From no rotation toward q by at most maxDegrees.
    static engine::Quaternion RotateTowards(const engine::Quaternion& q, float maxDegrees);
    /// From no rotation toward q by t, clamped to 0..1.
    static engine::Quaternion SlerpFromIdentity(const engine::Quaternion& q, float t);

  protected:
    /// The table, looked up by Init; std::logic_error when the mode's object carries none.
    Config::Config& Table() const;
    /// Steps of every following mode's Init after the base's: followed position, view toward
    /// the aim point, the table `found`, the target filter and the countdown.
    void InitFollow(Config::Config* found);
    /// The table's "DeadZone" has a squared length above the smallest positive float.
    bool HasDeadZone() const;
    /// "Spring" <= 0 and no dead zone: no smoothing at all.
    bool IsUnsmoothed() const;
    /// Moves targetPos by the part of the filtered offset that lies outside the dead zone.
    void FollowDeadZone();
    /// The collision query for the wanted distance `distance`, and the easing of its results.
    void UpdateCollision(float distance);
    /// "TargetOffset" along the camera's horizontal forward (z), horizontal right (x) and up (y).
    engine::Vector3 GetOffsetPos() const;
    /// -1 mirrors "TargetOffset"'s sideways part to the camera's left.
    float offsetSideSign = 1.f;
    /// The aim point: from the offset point toward the head by 1 - the eased target factor.
    void UpdateDistance();
    /// The rotate step shared by all: angles from the camera, add v x the rotation speeds (per
    /// step, not per second), clamp the pitch to the table's limits.
    void TurnBy(const engine::Vector2& v);
    /// Faces the camera along `dir` and places it targetDistance behind the aim point.
    void PlaceCamera(const engine::Vector3& dir);
    /// The unit direction of (rotX, rotY).
    engine::Vector3 Direction() const;

    PositionFilter targetFilter{10, 1.f};
};

}  // namespace Game::Character::Modes
