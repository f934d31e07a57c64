#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Something drawn in an interface rectangle. With `raycastTarget` (default on) it catches the
/// pointers over its rectangle, in front of what lies behind it, even when fully transparent.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    /// Null when the object was not made as an interface object.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
    /// The screen point (pixels, origin bottom-left) hits this graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;
};

}  // namespace engine
