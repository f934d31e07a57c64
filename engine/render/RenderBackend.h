#pragma once
#include "engine/base/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class World;

/// Where frames are drawn: a window (GL) or nowhere (null). The RenderSystem builds a
/// RenderFrame each frame and hands it over.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// The screen's size in pixels.
    virtual Vector2 size() const = 0;
    /// Shows frames to someone; when false the RenderSystem builds no frame to Draw (a capture
    /// still builds its own complete one).
    virtual bool showsFrames() const { return true; }
    /// Draws the 3D part of a frame to the screen.
    virtual void Draw(const RenderFrame& frame) = 0;
    /// Starts the interface drawing of the frame (before the world's OnGui).
    virtual void BeginGui(World& /*world*/) {}
    /// Draws the interface and shows the frame (after the world's OnGui).
    virtual void Present(World& /*world*/) {}
    /// Draws `frame` (sized as it says) into an offscreen target and reads it back; a back end
    /// that draws the interface adds the last finished frame's.
    virtual PixelImage Capture(const RenderFrame& frame) = 0;
    /// A short name for logs: "null", "gl".
    virtual const char* name() const = 0;
};

}  // namespace engine
