/*
 * Reuses one object for each tracer: Emit places it at the point and direction before firing the
 * emitters that OnCreate collected.
 */
#include "weapons/TraceSFX.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "weapons/GunSFX.h"

namespace Game::Weapons {

void TraceSFX::Emit(const engine::Vector3& position, const engine::Vector3& direction) {
    GunSFX::Place(transform(), position, direction);
    GunSFX::EmitAll(emmiters);
}

void TraceSFX::OnCreate() {
    RegisterInstance(*this);
    emmiters = GunSFX::CollectEmitters(gameObject());
}

}  // namespace Game::Weapons
