/*
 * Blends a stored pose into the live camera, one call per late frame. Each call reads the camera's
 * pose as the goal, moves the stored pose toward it and writes the result back over the camera, so
 * the active mode has to place the camera anew before the next call.
 */
#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "camera/utils/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Game::Character {
namespace {

using Utils::Math;

/// Fixed smooth time of the field of view in a mode blend, seconds.
constexpr float kFovSmoothTime = 0.05f;
constexpr float kDoneThreshold = 0.001f;

}  // namespace

CameraManager::CameraTransform::CameraTransform(const engine::Camera& camera)
    : pos(camera.transform().position()), rot(camera.transform().rotation()), fov(camera.fieldOfView) {}

bool CameraManager::CameraTransform::Interpolate(engine::Camera& camera, float speed, float timeMax) {
    engine::Transform& view = camera.transform();
    const float dt = engine::Time::DeltaTime();
    // The smooth time shrinks as the blend ages, which tightens the pursuit of a moving goal. With
    // speed 0.5 and timeMax 1, it is 0.375 s after 0.25 s and zero from 1 s on.
    const float smoothTime = speedRatio * speed;
    pos = Math::SmoothDamp(pos, view.position(), posVel, smoothTime, Math::Unlimited, dt);

    const engine::Vector3 from = engine::EulerAngles(rot);
    const engine::Vector3 to = view.eulerAngles();
    engine::Vector3 euler;
    for (int i = 0; i < 3; ++i)
        euler[i] = Math::SmoothDampAngle(from[i], to[i], rotVel[i], smoothTime, Math::Unlimited, dt);
    // A NaN angle would spoil the rotation for all later steps, so the last good one is kept.
    if (!std::isnan(euler.x) && !std::isnan(euler.y) && !std::isnan(euler.z)) rot = engine::Euler(euler);
    Math::CorrectRotationUp(rot);

    fov = Math::SmoothDamp(fov, camera.fieldOfView, fovVel, kFovSmoothTime, Math::Unlimited, dt);

    const engine::Vector3 gap = view.position() - pos;
    // The position gap is compared squared, so 0.001 means roughly 0.03 world units.
    const bool done = glm::dot(gap, gap) < kDoneThreshold &&
                      Math::AngleBetween(view.rotation(), rot) < kDoneThreshold &&
                      std::fabs(fov - camera.fieldOfView) < kDoneThreshold;

    timeout += dt;
    speedRatio = 1.f - std::clamp(timeout / timeMax, 0.f, 1.f);

    view.SetPositionAndRotation(pos, rot);
    camera.fieldOfView = fov;
    return !done;
}

}  // namespace Game::Character
