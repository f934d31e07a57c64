/*
 * Hit-tests a graphic by its rectangle alone; without a RectTransform it is never hit.
 */
#include "engine/ui/Graphic.h"

namespace engine {

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
