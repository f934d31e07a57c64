#pragma once
#include <memory>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"

namespace engine {

/// Something drawn in the world. It draws while enabled and live, when its object's layer is in
/// the camera's culling mask and its bounds touch the camera's frustum.
///
/// Materials: sharedMaterial() may be shared by many renderers (changing it changes them all);
/// material() gives this renderer its own copy on first use, which from then on is also its
/// sharedMaterial(), so a change reaches this renderer alone.
class Renderer : public Component {
  public:
    /// The material drawn with; may be null (drawn white).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material, copied from the shared one (a new white one when there is
    /// none) on first use, named with " (Instance)" added.
    Material& material();
    /// Makes `material` this renderer's own: material() returns it without copying.
    void SetMaterial(std::shared_ptr<Material> material);

    /// The world-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// Adds this frame's drawing to the camera's pass; called after PrepareFrame.
    virtual void Collect(CameraPass& pass) const = 0;
    /// Once a built frame, before any pass: caches what every camera's pass reads (the bounds,
    /// and a mesh renderer's world matrix), so it is computed once however many cameras look.
    virtual void PrepareFrame() const { frameBounds_ = bounds(); }
    /// The bounds cached by PrepareFrame.
    const Bounds& frameBounds() const { return frameBounds_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The material's colour and emission, white and none without one.
    Color materialColor() const;
    Color materialEmission() const;

    mutable Bounds frameBounds_;

  private:
    friend class RenderSystem;
    std::shared_ptr<Material> material_;
    int renderSlot_ = -1;              // index in the RenderSystem's list while registered
    const Material* owned_ = nullptr;  // the copy material() made, while it is still the one in use
};

}  // namespace engine
