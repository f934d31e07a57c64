#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Mesh;

/// One mesh to draw, lit, in world space.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.f};
    Color color;
    Color emission{0.f, 0.f, 0.f, 1.f};
    /// From the camera, for sorting see-through surfaces back to front.
    float distance = 0.f;
};

/// A corner of an unlit, blended triangle (lines, particles), world space.
struct ColorVertex {
    Vector3 position{0.f};
    Color color;
};

/// World-space text placed on the screen.
struct TextDraw {
    std::string text;
    /// Pixels, origin bottom-left, of the text's anchor point.
    Vector2 screen{0.f};
    /// Height of a line, pixels.
    float pixelSize = 14.f;
    Color color;
};

/// What one camera sees this frame, ready for a back end.
struct CameraPass {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    Vector3 position{0.f};
    /// The camera's right and up, for faces that turn towards it.
    Vector3 right{1.f, 0.f, 0.f};
    Vector3 up{0.f, 1.f, 0.f};
    /// The target's size, pixels.
    Vector2 targetSize{0.f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor;
    std::vector<MeshDraw> opaque;
    /// Back to front.
    std::vector<MeshDraw> transparent;
    /// Triangles, three vertices each, drawn after the transparent meshes.
    std::vector<ColorVertex> overlay;
    std::vector<TextDraw> texts;
};

/// Everything a back end needs to draw one frame.
struct RenderFrame {
    /// The target's size in pixels.
    int width = 0;
    int height = 0;
    RenderSettings settings;
    /// Towards the light's rays travel; zero length when there is no directional light.
    Vector3 lightDirection{0.f};
    /// The light's colour times its intensity.
    Color lightColor{0.f, 0.f, 0.f, 1.f};
    /// In draw order.
    std::vector<CameraPass> passes;
};

}  // namespace engine
