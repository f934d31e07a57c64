#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace Game::GlobalComponent {

/// Turns the aircraft's propellers about their own x axes and keeps their engine sound running.
class PlaneBlades : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Blades;
    /// Degrees per physics step at time scale 1.
    float BladesRotateSpeed = 30.f;

    void OnStart() override;
    void OnPhysicsStep() override;

  private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Game::GlobalComponent
