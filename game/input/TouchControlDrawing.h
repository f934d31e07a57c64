#pragma once
#include <string>

#include "engine/ui/Rect.h"

namespace Game::Character {

/// Draws the camera kit's touch controls in the immediate-mode GUI pass; headless (no GUI frame
/// open) it draws nothing.
class TouchControlDrawing {
  public:
    /// An outlined box over `rect` (pixels, y from the top) with `label` in its corner.
    static void Box(const engine::Rect& rect, const std::string& label);
};

}  // namespace Game::Character
