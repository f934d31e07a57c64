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
    /// Draws the last finished frame's interface again into the bound target, `scale` times
    /// the screen's size (screenshots); nothing before the first frame.
    virtual void DrawLastFrame(float scale) = 0;

    /// True between BeginFrame and EndFrame of a renderer that opens a Dear ImGui frame, that is
    /// while the world's OnGui may draw immediate-mode debug panels.
    static bool ImmediateModeFrameOpen() { return immediateModeFrameOpen_; }

  protected:
    static inline bool immediateModeFrameOpen_ = false;
};

}  // namespace engine
