#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Weapons {

/// Its emitter plays while the component is enabled.
class EmitOnEnable : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> emitter;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Weapons
