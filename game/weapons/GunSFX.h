#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Weapons {

/// One set of muzzle particles, moved to each shot's muzzle.
class GunSFX : public engine::Component {
  public:
    /// The particle emitters among its children, collected when it is created.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    /// Moves to the point, turns along the direction and emits every emitter once.
    void Emit(const engine::Vector3& position, const engine::Vector3& direction);
    void OnCreate() override;
};

}  // namespace Game::Weapons
