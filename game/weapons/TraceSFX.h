#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Weapons {

/// The one shared tracer of the scene.
class TraceSFX : public engine::Component, public Game::Core::SceneSingleton<TraceSFX> {
  public:
    static constexpr const char* ClassName = "TraceSFX";
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    /// Moves to the point, faces the direction and emits every emitter.
    void Emit(const engine::Vector3& position, const engine::Vector3& direction);
    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }
};

}  // namespace Game::Weapons
