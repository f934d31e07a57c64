#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a camera does to its target before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view of the world from its object's transform, looking along the transform's forward (+z)
/// with up +y. Screen points are pixels with the origin at the bottom-left of the target; viewport
/// points run 0..1 over it; the z of a screen or viewport point is the distance in front of the
/// camera along its forward axis, world units. Cameras draw in increasing `depth`.
class Camera : public Component {
  public:
    /// Vertical field of view, degrees; default 60.
    float fieldOfView = 60.f;
    /// Parallel projection instead of perspective; default off.
    bool orthographic = false;
    /// Half the view's height in world units when orthographic; default 5.
    float orthographicSize = 5.f;
    /// Nearest drawn distance, world units; default 0.3.
    float nearClipPlane = 0.3f;
    /// Farthest drawn distance, world units; default 1000.
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// The colour SolidColor clears to.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    /// Draw order: lower first; default 0.
    float depth = 0.f;
    /// Layers drawn, bit i for layer i; default all.
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    /// The enabled camera tagged "MainCamera" (the first one enabled), or null.
    static Camera* main();
    /// Enabled cameras in draw order.
    static std::vector<Camera*> allCameras();

    /// Target size in pixels: the render target of the world (1280 x 720 before one exists)
    /// unless SetTargetSize fixed one.
    Vector2 targetSize() const;
    /// Fixes the target size (width, height above 0); a zero size follows the world's target.
    void SetTargetSize(Vector2 pixels) { targetSize_ = pixels; }
    int pixelWidth() const { return int(targetSize().x); }
    int pixelHeight() const { return int(targetSize().y); }
    /// Width over height of the target.
    float aspect() const;
    /// Draws `layer` (0..31).
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }

    /// World to camera space (camera at the origin looking along +z, left-handed).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space; depth -1..1 from the near plane to the far plane.
    glm::mat4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through the point (z ignored), along the view.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 targetSize_{0.f};
};

}  // namespace engine
