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
    /// Adds this frame's drawing to the camera's pass.
    virtual void Collect(CameraPass& pass) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The material's colour and emission, white and none without one.
    Color materialColor() const;
    Color materialEmission() const;

  private:
    std::shared_ptr<Material> material_;
    const Material* owned_ = nullptr;  // the copy material() made, while it is still the one in use
};

}  // namespace engine
