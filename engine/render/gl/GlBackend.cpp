/*
 * Draws render frames with one shader program, either to the window or to an offscreen target,
 * both through DrawFrame. Each camera pass clears, then draws opaque meshes, see-through meshes
 * and the unlit overlay, each step setting the blend, cull and depth-write state it needs. A
 * window frame runs Draw, BeginGui, Present: Draw keeps the passes' texts so that Present can hand
 * them to the interface before swapping. The frame counter stamps mesh copies as used and decides
 * when Present evicts them.
 */
#include "engine/render/gl/GlBackend.h"

#include <vector>

#include "engine/render/GuiRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/Gl.h"

namespace engine {

namespace {

// The attribute locations are shared with the vertex layouts set up here and in GlMeshCache: 0
// position, 1 normal, 2 colour. The world position goes on to the fragment shader for fog.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points the way the light travels, hence the minus: a normal of (0, 1, 0) under
// light going (0, -1, 0) gets the full 1. Fog goes by straight distance from the eye: with start
// 10 and end 50, a point 20 away keeps 30/40 = 0.75 of its own colour. An end not beyond the start
// would divide by zero or less, so it becomes a hard step at the start. Alpha is left out of both.
const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform vec3 uEye;
uniform int uFog;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec4 uFogColor;
out vec4 oColor;
void main() {
    vec4 c = uColor * vColor;
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        float lambert = max(0.0, -dot(normalize(vNormal), uLightDirection));
        rgb = c.rgb * (uAmbient.rgb + uLightColor.rgb * lambert) + uEmission.rgb;
    }
    if (uFog == 1) {
        float d = length(vWorld - uEye);
        float f = uFogEnd > uFogStart ? clamp((uFogEnd - d) / (uFogEnd - uFogStart), 0.0, 1.0)
                                      : (d < uFogStart ? 1.0 : 0.0);
        rgb = mix(uFogColor.rgb, rgb, f);
    }
    oColor = vec4(rgb, c.a);
}
)";

}  // namespace

// Needs a current GL context, since the program compiles here. The vertex array remembers the
// buffer bound when each pointer is set, so DrawOverlay only has to refill that buffer. Attribute
// 1 stays off because the overlay is unlit.
GlBackend::GlBackend(SdlWindow& window) : window_(window), program_(kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
}

GlBackend::~GlBackend() {
    // The interface goes before the overlay's objects; the mesh copies, offscreen target and
    // program free theirs after this body, so the GL context must still exist then.
    gui_.reset();
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteVertexArrays(1, &overlayVao_);
}

Vector2 GlBackend::size() const {
    return window_.size();
}

void GlBackend::SetGui(std::unique_ptr<GuiRenderer> gui) {
    gui_ = std::move(gui);
}

void GlBackend::Draw(const RenderFrame& frame) {
    // Asked once a change: a driver that refuses an interval is not asked every frame.
    if (frame.vSyncCount != requestedVSync_) {
        // Starts at -1, so a first frame asking for 0 still reaches the window.
        requestedVSync_ = frame.vSyncCount;
        window_.SetVSync(frame.vSyncCount);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    DrawFrame(frame, frame.width, frame.height);
    // Copied, because Present gets no frame and reads them later.
    texts_.clear();
    for (const CameraPass& pass : frame.passes)
        texts_.insert(texts_.end(), pass.texts.begin(), pass.texts.end());
}

void GlBackend::BeginGui(World& world) {
    if (gui_) gui_->BeginFrame(world);
}

void GlBackend::Present(World& world) {
    // A capture or offscreen draw since Draw may have left another target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (gui_) gui_->EndFrame(world, texts_);
    window_.Swap();
    // The counter also advances for captures and offscreen draws, so the age limit counts all of
    // these, not only window frames.
    meshes_.Evict(frame_);
}

void GlBackend::DrawOffscreen(const RenderFrame& frame) {
    offscreen_.Bind(frame.width, frame.height);
    DrawFrame(frame, frame.width, frame.height);
    // Blocks until the GPU is done, so that a timing around this call includes the drawing itself.
    glFinish();
}

PixelImage GlBackend::Capture(const RenderFrame& frame) {
    offscreen_.Bind(frame.width, frame.height);
    DrawFrame(frame, frame.width, frame.height);
    const float screenWidth = window_.size().x;
    // Scales the interface from window to capture width: 1920 over a 960 wide window gives 2. A
    // window of no width would divide by zero.
    if (gui_ && screenWidth > 0.f) gui_->DrawLastFrame(float(frame.width) / screenWidth);
    PixelImage image = offscreen_.Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

void GlBackend::DrawFrame(const RenderFrame& frame, int width, int height) {
    ++frame_;
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // our front faces wind clockwise (left-handed, y up)
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Must come before the Set calls, which write to whichever program is in use.
    program_.Use();
    const RenderSettings& s = frame.settings;
    program_.Set("uLightDirection", frame.lightDirection);
    program_.Set("uLightColor", frame.lightColor);
    program_.Set("uAmbient", s.ambientLight);
    program_.Set("uFog", int(s.fog && s.fogMode == FogMode::Linear));
    program_.Set("uFogStart", s.fogStartDistance);
    program_.Set("uFogEnd", s.fogEndDistance);
    program_.Set("uFogColor", s.fogColor);
    // With no camera nothing else would clear, and the target would keep its old contents.
    if (frame.passes.empty()) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
    glBindVertexArray(0);
}

void GlBackend::Clear(const RenderFrame& frame, const CameraPass& pass) {
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color& c =
                pass.clearFlags == CameraClearFlags::Skybox ? frame.settings.skyColor : pass.clearColor;
            // The clear colour's own alpha is ignored, so the background is opaque in captures
            // too.
            glClearColor(c.r, c.g, c.b, 1.f);
            // glClear leaves the depth buffer untouched while depth writes are off.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

void GlBackend::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
    Clear(frame, pass);
    program_.Set("uViewProjection", pass.projection * pass.view);
    program_.Set("uEye", pass.position);
    program_.Set("uLit", 1);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(pass.opaque);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);  // see-through surfaces do not hide what is drawn after them
    DrawMeshes(pass.transparent);
    program_.Set("uLit", 0);
    glDisable(GL_CULL_FACE);  // strips and particle squares are seen from either side
    DrawOverlay(pass.overlay);
    // Restored for the next clear; the one for a frame without passes does not switch it on
    // itself.
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawMeshes(const std::vector<MeshDraw>& draws) {
    // This constant is read because the mesh vertex arrays leave attribute 2 off. It is set on
    // each call since drawing the overlay, which has that array on, may disturb it.
    glVertexAttrib4f(2, 1.f, 1.f, 1.f, 1.f);  // meshes have no vertex colours
    for (const MeshDraw& d : draws) {
        const GlMeshCache::Entry& e = meshes_.Get(*d.mesh, frame_);
        program_.Set("uModel", d.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // halves a normal's x. The shader restores the length.
        program_.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
        program_.Set("uColor", d.color);
        program_.Set("uEmission", d.emission);
        glBindVertexArray(e.vao);
        glDrawElements(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void GlBackend::DrawOverlay(const std::vector<ColorVertex>& vertices) {
    if (vertices.empty()) return;
    // Overlay vertices are already in world space.
    program_.Set("uModel", glm::mat4(1.f));
    program_.Set("uColor", Color{});
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ColorVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

}  // namespace engine
