#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Game::Weapons {

/// One set of muzzle particles, moved to each shot's muzzle.
class GunSFX : public engine::Component {
  public:
    /// The particle emitters among its children, collected when it is created.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    /// Moves to the point, turns along the direction and emits every emitter once.
    void Emit(const engine::Vector3& position, const engine::Vector3& direction);
    void OnCreate() override;

    /// The particle systems on `root` and under it, inactive ones included (an effect may sit
    /// parked when it is created).
    static std::vector<engine::Ref<engine::ParticleSystem>> CollectEmitters(const engine::GameObject& root);
    /// One particle from each emitter still alive.
    static void EmitAll(const std::vector<engine::Ref<engine::ParticleSystem>>& emitters);
    /// Puts `target` at `position` facing `direction` (a zero direction keeps its rotation).
    static void Place(engine::Transform& target, const engine::Vector3& position,
                      const engine::Vector3& direction);
};

}  // namespace Game::Weapons
