/*
 * Draws a RenderFrame on the CPU and returns the image. Each pass is cleared as its camera asks,
 * then draws opaque meshes, transparent meshes and the overlay; the order matters because only
 * opaque triangles write depth, while blended ones mix with the colour already there. Meshes are
 * lit per vertex, and triangles are clipped at the near plane and filled pixel by pixel with fog.
 * Render sets up the image, depth, settings and eye position that the other methods share.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Fogged(const RenderSettings& s, const Color& c, float distance) {
    // A factor of 1 gives the surface colour and 0 the fog colour. Alpha is then restored, so fog
    // does not change how see-through a surface is.
    Color out = Mix(s.fogColor, c, s.FogFactor(distance));
    out.a = c.a;
    return out;
}
}  // namespace

Image SoftwareRasterizer::Render(const RenderFrame& frame) {
    image_ = Image(frame.width, frame.height);
    // Depth 1 is the far plane, so anything nearer passes the first test.
    depth_.assign(std::size_t(frame.width) * std::size_t(frame.height), 1.f);
    // Points into the caller's frame, so it is good only while that frame lives.
    settings_ = &frame.settings;
    for (const CameraPass& pass : frame.passes) {
        eye_ = pass.position;
        Clear(frame, pass);
        for (const MeshDraw& d : pass.opaque) DrawMesh(frame, pass, d, false);
        for (const MeshDraw& d : pass.transparent) DrawMesh(frame, pass, d, true);
        DrawOverlay(pass);
    }
    return std::move(image_);
}

void SoftwareRasterizer::Clear(const RenderFrame& frame, const CameraPass& pass) {
    // Nothing keeps both colour and depth from the earlier passes. Depth keeps the colour but
    // resets the depth, so this camera draws over the earlier picture without being hidden by it.
    if (pass.clearFlags == CameraClearFlags::Nothing) return;
    std::fill(depth_.begin(), depth_.end(), 1.f);
    if (pass.clearFlags == CameraClearFlags::Depth) return;
    Color c = pass.clearFlags == CameraClearFlags::SolidColor ? pass.clearColor : frame.settings.skyColor;
    c.a = 1.f;
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) image_.Set(x, y, c);
}

Color SoftwareRasterizer::Shade(const RenderFrame& frame, const MeshDraw& draw, const Vector3& normal) const {
    const Color& amb = frame.settings.ambientLight;
    // The light direction points the way the rays travel, hence the minus: normal (0, 1, 0) under
    // light (0, -1, 0) gives 1. Surfaces facing away give 0, as does the zero direction of a frame
    // without a light, leaving ambient and emission.
    float lambert = std::max(0.f, -glm::dot(normal, frame.lightDirection));
    Color c = draw.color;
    return {c.r * (amb.r + frame.lightColor.r * lambert) + draw.emission.r,
            c.g * (amb.g + frame.lightColor.g * lambert) + draw.emission.g,
            c.b * (amb.b + frame.lightColor.b * lambert) + draw.emission.b, c.a};
}

void SoftwareRasterizer::DrawMesh(const RenderFrame& frame, const CameraPass& pass, const MeshDraw& draw,
                                  bool blend) {
    const Mesh& mesh = *draw.mesh;
    const glm::mat4 toClip = pass.projection * pass.view;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the model matrix itself would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    std::vector<Vertex> verts(mesh.vertices.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        Vector3 world(draw.model * Vector4(mesh.vertices[i], 1.f));
        // A mesh may have fewer normals than vertices; the rest are lit as if facing up.
        Vector3 n = i < mesh.normals.size() ? glm::normalize(normalMatrix * mesh.normals[i]) : Vec3::Up;
        verts[i] = {toClip * Vector4(world, 1.f), Shade(frame, draw, n), world};
    }
    // The bound drops an incomplete triangle at the end of the index list.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        DrawTriangle(verts[mesh.triangles[i]], verts[mesh.triangles[i + 1]], verts[mesh.triangles[i + 2]],
                     blend);
}

void SoftwareRasterizer::DrawOverlay(const CameraPass& pass) {
    const glm::mat4 toClip = pass.projection * pass.view;
    for (std::size_t i = 0; i + 2 < pass.overlay.size(); i += 3) {
        Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            const ColorVertex& cv = pass.overlay[i + std::size_t(k)];
            // Overlay vertices are already in world space and unlit, so they need no model matrix
            // or shading.
            v[k] = {toClip * Vector4(cv.position, 1.f), cv.color, cv.position};
        }
        DrawTriangle(v[0], v[1], v[2], true);
    }
}

void SoftwareRasterizer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, bool blend) {
    // Clip against the near plane (z >= -w); the far plane and the sides are left to the depth
    // test and the pixel loop.
    const Vertex in[3] = {a, b, c};
    // Cutting a triangle with one plane leaves at most four corners.
    Vertex out[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const Vertex &p = in[i], &q = in[(i + 1) % 3];
        float dp = p.clip.z + p.clip.w, dq = q.clip.z + q.clip.w;
        if (dp >= 0.f) out[n++] = p;
        if ((dp >= 0.f) != (dq >= 0.f)) {
            // The ends lie on different sides, so the divisor is not zero. With dp = 1 and dq =
            // -3, t = 0.25: the cut lies a quarter of the way from p to q.
            float t = dp / (dp - dq);
            out[n++] = {p.clip + (q.clip - p.clip) * t, Mix(p.color, q.color, t),
                        p.world + (q.world - p.world) * t};
        }
    }
    // Fans out from the first corner, which keeps the winding that Fill tests: three corners give
    // one triangle, four give two, and none draws nothing.
    for (int i = 1; i + 1 < n; ++i) Fill(out[0], out[i], out[i + 1], blend);
}

void SoftwareRasterizer::Fill(const Vertex& a, const Vertex& b, const Vertex& c, bool blend) {
    const float w = float(image_.width), h = float(image_.height);
    auto toScreen = [&](const Vertex& v) {
        // Dividing by w gives -1 to 1, which maps to 0 to the image size; x = 0 lands in the
        // middle. Here y still grows upwards.
        return Vector3((v.clip.x / v.clip.w * 0.5f + 0.5f) * w, (v.clip.y / v.clip.w * 0.5f + 0.5f) * h,
                       v.clip.z / v.clip.w);
    };
    Vector3 p0 = toScreen(a), p1 = toScreen(b), p2 = toScreen(c);
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // Front faces wind clockwise on the screen (negative area); the back faces of closed meshes
    // are hidden anyway, and drawing them would blend see-through surfaces twice.
    if (!(area < 0.f) || !std::isfinite(area)) return;
    // Limiting the box to the image keeps the pixel loop within the buffers, since triangles are
    // not clipped at the sides.
    int x0 = std::max(0, int(std::floor(std::min({p0.x, p1.x, p2.x}))));
    int x1 = std::min(image_.width - 1, int(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    int y0 = std::max(0, int(std::floor(std::min({p0.y, p1.y, p2.y}))));
    int y1 = std::min(image_.height - 1, int(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // The weights say how close the pixel's centre is to each corner. Dividing by the
            // negative area makes all three positive inside a clockwise triangle, so one negative
            // weight means outside.
            float w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) / area;
            float w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) / area;
            float w2 = 1.f - w0 - w1;
            if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
            float z = w0 * p0.z + w1 * p1.z + w2 * p2.z;
            // Image rows run from the top while y runs from the bottom: in a 720-pixel-high image,
            // y = 0 is row 719.
            int row = image_.height - 1 - y;
            float& stored = depth_[std::size_t(row) * std::size_t(image_.width) + std::size_t(x)];
            if (z > 1.f || z >= stored) continue;  // beyond the far plane, or hidden
            Color col{w0 * a.color.r + w1 * b.color.r + w2 * c.color.r,
                      w0 * a.color.g + w1 * b.color.g + w2 * c.color.g,
                      w0 * a.color.b + w1 * b.color.b + w2 * c.color.b,
                      w0 * a.color.a + w1 * b.color.a + w2 * c.color.a};
            Vector3 world = a.world * w0 + b.world * w1 + c.world * w2;
            col = Fogged(*settings_, col, glm::length(world - eye_));
            // Blended pixels are tested against depth but do not store it, so later see-through
            // layers can still add to them. The result is made opaque again because alpha has
            // already been spent in the mix.
            if (blend) {
                col = Mix(image_.At(x, row), col, std::clamp(col.a, 0.f, 1.f));
                col.a = 1.f;
            } else {
                stored = z;
            }
            image_.Set(x, row, col);
        }
    }
}

}  // namespace engine
