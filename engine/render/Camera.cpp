/*
 * Builds the view and projection matrices from the transform and the lens fields, and carries
 * points between world, viewport and screen with them. Nothing is cached, so a changed field or
 * pose shows in the next call. Screen conversions go through viewport ones, and rays join two
 * unprojected points. OnEnable and OnDisable register the camera with the RenderSystem, which the
 * static lookups query.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// Takes the first match in the system's own list order, not in draw order.
Camera* Camera::main() {
    World* world = World::TryCurrent();
    RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
    if (!system) return nullptr;
    for (Camera* c : system->cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::TryCurrent();
    RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
    return system ? system->CamerasInDrawOrder() : std::vector<Camera*>{};
}

Vector2 Camera::targetSize() const {
    // Both sides must be above zero: a fixed size of (800, 0) is ignored and the system's screen
    // size is used.
    if (targetSize_.x > 0.f && targetSize_.y > 0.f) return targetSize_;
    RenderSystem* system = world().FindSystem<RenderSystem>();
    return system ? system->screenSize() : Vector2(1280.f, 720.f);
}

float Camera::aspect() const {
    Vector2 size = targetSize();
    return size.y > 0.f ? size.x / size.y : 1.f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The camera's pose without scale: a scaled parent must not stretch the view.
    const Transform& t = transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // With orthographicSize 5 on a 1280 x 720 target, h is 5 and w about 8.89.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.f);
    Vector4 clip = projectionMatrix() * view;
    // In perspective, w is the depth along the view and is zero in the camera's own plane; the
    // tiny divisor avoids dividing by zero there. Behind the camera w is negative, which mirrors x
    // and y, so the sign of the returned z has to be checked before using them.
    float w = clip.w != 0.f ? clip.w : 1e-20f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The half extents of the view at depth z, read from the projection so both kinds agree.
    glm::mat4 proj = projectionMatrix();
    float z = viewport.z;
    // Viewport 0..1 becomes -1..1. In perspective the offset grows with depth: at 60 degrees, y =
    // 1 and z = 10, it is 10 / 1.732, about 5.77 units up. In a parallel view z does not affect x
    // and y.
    float x = (viewport.x * 2.f - 1.f), y = (viewport.y * 2.f - 1.f);
    Vector3 view = orthographic ? Vector3(x / proj[0][0], y / proj[1][1], z)
                                : Vector3(x * z / proj[0][0], y * z / proj[1][1], z);
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1.f));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Vector2 size = targetSize();
    return {s.x / size.x, s.y / size.y, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Vector2 size = targetSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Two points one unit of depth apart give the direction for both projections: perspective rays
    // spread out, while orthographic ones stay parallel to forward.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 farther = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return {nearPoint, glm::normalize(farther - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    RenderSystem::Of(world()).AddCamera(*this);
}
void Camera::OnDisable() {
    RenderSystem::Of(world()).RemoveCamera(*this);
}

}  // namespace engine
