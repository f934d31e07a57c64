#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class World;
class Transform;

/// One thing to paint of the retained interface, in screen pixels (origin bottom-left).
struct UiPaint {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    Rect rect;
    /// The graphic's colour with the canvas groups' alpha applied.
    Color color;
    /// Text only: UTF-8, and a line's height in pixels.
    std::string text;
    float pixelSize = 0.f;
};

/// Turns the world's screen canvases into a flat list of paints, back to front: canvases by
/// sorting order, then each canvas's graphics in hierarchy order (a later sibling in front).
/// Only active objects and enabled graphics paint; an image paints its colour over the filled
/// part of its rectangle (the fill runs left to right). Knows nothing of the drawing library.
class UiPainter {
  public:
    static std::vector<UiPaint> Paint(const World& world);
    /// As Paint, into `out` (emptied first), whose storage a caller painting every frame reuses.
    static void Paint(const World& world, std::vector<UiPaint>& out);

  private:
    static void PaintTree(const Transform& node, float scale, std::vector<UiPaint>& out);
};

}  // namespace engine
