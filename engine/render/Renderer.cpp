/*
 * Manages a renderer's material and registers the renderer with its world's RenderSystem while
 * enabled. material_ keeps the material alive; owned_ only marks that material() may return it
 * without copying.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // With the mark cleared, the next material() call copies, even if this same material was owned
    // before.
    owned_ = nullptr;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    owned_ = material_.get();
}

Material& Renderer::material() {
    // Also true with no material at all, since null must be replaced before the reference is
    // returned.
    if (!material_ || material_.get() != owned_) {
        auto copy =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("Default");
        copy->name += " (Instance)";
        material_ = std::move(copy);
        owned_ = material_.get();
    }
    return *material_;
}

Color Renderer::materialColor() const {
    return material_ ? material_->color : Color{};
}
Color Renderer::materialEmission() const {
    return material_ ? material_->emission : Color{0.f, 0.f, 0.f, 1.f};
}

void Renderer::OnEnable() {
    RenderSystem::Of(world()).AddRenderer(*this);
}
void Renderer::OnDisable() {
    RenderSystem::Of(world()).RemoveRenderer(*this);
}

}  // namespace engine
