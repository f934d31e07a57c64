#pragma once
#include "engine/base/Math.h"

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size (pixels or local units).
struct Rect {
    Vector2 min{0.f};
    Vector2 size{0.f};

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// Edges included.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max().x && p.y <= max().y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
