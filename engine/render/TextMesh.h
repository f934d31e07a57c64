#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

/// UTF-8 text placed in the world at its object's position, drawn on the screen facing the
/// viewer, its size shrinking with distance like the world around it. The GL back end draws it
/// with the interface's font; the null back end leaves it out of software images.
class TextMesh : public Renderer {
  public:
    /// UTF-8.
    std::string text;
    /// Scales the text; default 1, where a line of fontSize 13 is 0.1 world units high.
    float characterSize = 1.f;
    /// Points; 0 means 13; default 0.
    int fontSize = 0;
    Color color;

    /// A line's height in world units.
    float lineHeight() const;
    Bounds bounds() const override;
    void Collect(CameraPass& pass) const override;
};

}  // namespace engine
