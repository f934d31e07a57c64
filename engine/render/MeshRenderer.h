#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh (a built-in shape or a procedural one) at its object's transform, lit by the
/// directional light and the ambient light, with its material's colour, alpha and emission.
class MeshRenderer : public Renderer {
  public:
    /// A unit cube until another mesh is set.
    MeshRenderer() : mesh_(Mesh::Primitive(PrimitiveType::Cube)) {}
    explicit MeshRenderer(PrimitiveType type) : mesh_(Mesh::Primitive(type)) {}
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    void SetPrimitive(PrimitiveType type) { mesh_ = Mesh::Primitive(type); }

    /// The transform's local-to-world matrix, scale included.
    glm::mat4 localToWorldMatrix() const;
    Bounds bounds() const override;
    void Collect(CameraPass& pass) const override;
    void PrepareFrame() const override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    mutable glm::mat4 frameModel_{1.f};  // the world matrix cached by PrepareFrame
};

}  // namespace engine
