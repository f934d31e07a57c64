#pragma once
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class World;

/// Draws the interface over a back end's frame: BeginFrame before the world's OnGui (so
/// immediate-mode panels may draw in it), EndFrame after it, before the frame is shown.
class GuiRenderer {
  public:
    virtual ~GuiRenderer() = default;
    virtual void BeginFrame(World& world) = 0;
    /// `worldTexts`: the frame's world-space texts, placed on the screen.
    virtual void EndFrame(World& world, const std::vector<TextDraw>& worldTexts) = 0;
};

}  // namespace engine
