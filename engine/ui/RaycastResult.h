#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;
class Canvas;

/// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    /// The canvas's sorting order.
    int sortingOrder = 0;
    /// Drawing order inside the canvas (higher lies in front).
    int depth = 0;

    bool isValid() const { return bool(gameObject); }
};

}  // namespace engine
