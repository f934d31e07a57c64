/*
 * Registers a light with its world's RenderSystem on enable and removes it on disable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    RenderSystem::Of(world()).AddLight(*this);
}
void Light::OnDisable() {
    RenderSystem::Of(world()).RemoveLight(*this);
}

}  // namespace engine
