/*
 * Moves a set of particle emitters to a shot's muzzle and fires one particle from each. OnCreate
 * gathers the emitters once and Emit reuses that list, so systems added later are not in it. The
 * static helpers hold no state and serve other effects as well.
 */
#include "weapons/GunSFX.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons {

std::vector<engine::Ref<engine::ParticleSystem>> GunSFX::CollectEmitters(const engine::GameObject& root) {
    std::vector<engine::Ref<engine::ParticleSystem>> found;
    for (engine::ParticleSystem* system : root.GetComponentsInChildren<engine::ParticleSystem>(true))
        found.emplace_back(system);
    return found;
}

void GunSFX::EmitAll(const std::vector<engine::Ref<engine::ParticleSystem>>& emitters) {
    for (const auto& emitter : emitters)
        if (engine::ParticleSystem* system = emitter.Get()) system->Emit(1);
}

void GunSFX::Place(engine::Transform& target, const engine::Vector3& position,
                   const engine::Vector3& direction) {
    target.SetPosition(position);
    // A zero or broken direction would give a NaN rotation that spoils every later emission.
    const float length = glm::length(direction);
    // Dividing by the length lets callers pass a direction of any usable size: (0, 0, 5) turns the
    // target along (0, 0, 1).
    if (std::isfinite(length) && length > 1e-6f) target.SetRotation(engine::LookRotation(direction / length));
}

void GunSFX::Emit(const engine::Vector3& position, const engine::Vector3& direction) {
    // Placing comes first so that the particles start from the new muzzle position and not from
    // the last shot's.
    Place(transform(), position, direction);
    EmitAll(emmiters);
}

void GunSFX::OnCreate() {
    emmiters = CollectEmitters(gameObject());
}

}  // namespace Game::Weapons
