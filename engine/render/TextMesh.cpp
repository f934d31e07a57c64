#include "engine/render/TextMesh.h"

#include "engine/scene/Transform.h"

namespace engine {

float TextMesh::lineHeight() const {
    return characterSize * float(fontSize > 0 ? fontSize : 13) / 130.f;
}

Bounds TextMesh::bounds() const {
    // A rough box: a line high and, for the width, half a line per byte.
    float h = lineHeight();
    return Bounds(transform().position(), Vector3(h * 0.5f * float(text.size()), h, h));
}

void TextMesh::Collect(CameraPass& pass) const {
    if (text.empty()) return;
    Vector4 view = pass.view * Vector4(transform().position(), 1.f);
    Vector4 clip = pass.projection * view;
    if (clip.w <= 0.f || view.z <= 0.f) return;
    Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    Vector2 screen = (ndc * 0.5f + 0.5f) * pass.targetSize;
    // Projected height: the projection's y scale over the perspective divide (w is 1 when
    // orthographic), in half-heights of the target.
    float pixels = lineHeight() * pass.projection[1][1] / clip.w * pass.targetSize.y * 0.5f;
    Color c = color;
    Color tint = materialColor();
    pass.texts.push_back({text, screen, pixels, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
}

}  // namespace engine
