/*
 * Places a mesh in the world and queues it for drawing. PrepareFrame caches the world matrix and
 * Collect uses that copy, so PrepareFrame has to run after the transform moves and before Collect;
 * bounds() works from the current transform instead.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

glm::mat4 MeshRenderer::localToWorldMatrix() const {
    glm::mat4 m(1.f);
    // Parent first: each level applies its own translation, rotation and scale.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), t->localPosition()) *
                          glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1.f), t->localScale());
        // Each parent goes on the left, giving root * ... * own, so a point meets the object's own
        // transform first.
        m = local * m;
    }
    return m;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Bounds(transform().position(), Vec3::Zero);
    return mesh_->bounds().Transformed(localToWorldMatrix());
}

void MeshRenderer::PrepareFrame() const {
    frameModel_ = localToWorldMatrix();
    frameBounds_ =
        mesh_ ? mesh_->bounds().Transformed(frameModel_) : Bounds(Vector3(frameModel_[3]), Vec3::Zero);
}

void MeshRenderer::Collect(CameraPass& pass) const {
    if (!mesh_ || mesh_->triangles.empty()) return;
    // The draw gets a plain pointer, so the mesh must stay alive until the pass has been used.
    MeshDraw draw{mesh_.get(), frameModel_, materialColor(), materialEmission(), 0.f};
    // Column 3 is the object's origin, so the distance is to its pivot, not its nearest surface.
    draw.distance = glm::length(Vector3(draw.model[3]) - pass.position);
    (draw.color.a < 1.f ? pass.transparent : pass.opaque).push_back(draw);
}

}  // namespace engine
