#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"

namespace engine {

class Camera;
class Renderer;
class Light;

/// The drawing of one World, joined to its frame as a WorldSystem: made on first use (the first
/// camera, renderer, light or settings read) with a NullBackend, and kept until the world ends.
///
/// In the Render phase it builds a RenderFrame from the enabled cameras (by depth) and the
/// renderers each one sees, and hands it to the back end, unless the back end shows nothing (the
/// null one): then no frame is built, and a screenshot builds its own. The back end then starts
/// the interface drawing, the world's OnGui runs, and the Present phase shows the result.
class RenderSystem : public WorldSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;

    /// The drawing of `world`, made and adopted by it on first use.
    static RenderSystem& Of(World& world);
    /// The drawing of the current world; throws std::logic_error when there is no world.
    static RenderSystem& Current();

    RenderSettings& settings() { return settings_; }
    QualitySettings& quality() { return quality_; }

    /// Replaces the back end (not null).
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *backend_; }
    /// The screen's size, pixels.
    Vector2 screenSize() const { return backend_->size(); }

    /// What the cameras see now, for a target `factor` times the screen's size.
    RenderFrame BuildFrame(int factor = 1) const;
    /// As BuildFrame, into `frame`, whose storage is reused.
    void BuildFrameInto(RenderFrame& frame, int factor = 1) const;
    /// Draws the current view at `factor` (below 1 counts as 1) times the screen's size and
    /// writes it as a PNG. False (logged) when it cannot be written.
    bool Screenshot(const std::string& path, int factor = 1);

    void RunPhase(FramePhase phase) override;
    /// Draws the world (the Render phase) and starts the interface drawing.
    void Render();
    /// Shows what Render and OnGui drew (the Present phase).
    void PresentFrame();

    // ---- Registration, used by the components ----
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::vector<Camera*> CamerasInDrawOrder() const;
    /// Enabled renderers in the order they were enabled.
    const std::vector<Renderer*>& renderers() const;

  private:
    void BuildPass(const Camera& camera, Vector2 targetSize, CameraPass& pass) const;
    void CompactRenderers() const;
    void AddLighting(RenderFrame& frame) const;

    World* world_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    QualitySettings quality_;
    std::vector<Camera*> cameras_;
    mutable std::vector<Renderer*> renderers_;  // null where one left, until compacted
    mutable bool renderersDirty_ = false;
    mutable std::vector<Camera*> drawOrder_;
    RenderFrame frame_;  // the frame phase's, kept for its storage
    std::vector<Light*> lights_;
};

}  // namespace engine
